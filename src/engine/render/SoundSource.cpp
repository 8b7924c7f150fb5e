/*
 * Enabling adds the source's raw pointer to its scene's list; disabling erases it.
 */
#include "engine/render/SoundSource.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

void SoundSource::OnEnable() { scene().SoundSources().push_back(this); }

void SoundSource::OnDisable() { std::erase(scene().SoundSources(), this); }

}  // namespace engine
