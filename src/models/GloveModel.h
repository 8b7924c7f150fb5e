#pragma once
// The glove models of the glove shop, built from their content entry: one template per glove, copied
// under each hand anchor (anchor space: +z forward, the glove about the origin).
#include "content/ContentShops.h"
#include "engine/Scene.h"

engine::Template GloveModelTemplate(const GloveDef& glove);
