#pragma once
// A marker component kept for editor data that names it; it has no fields and does nothing.
#include "engine/Component.h"

class ViewingAdsNB : public engine::Component {};
