#pragma once
// The shop buttons' pictures, drawn from the same content entries as the models and textures.
#include <memory>

#include "content/ContentShops.h"
#include "engine/ui/Image.h"

std::shared_ptr<const engine::IconShapes> GloveIcon(const GloveDef& glove);
std::shared_ptr<const engine::IconShapes> SkinIcon(const SkinDef& skin);
