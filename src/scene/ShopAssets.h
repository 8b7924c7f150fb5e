#pragma once
// The shops' assets made from the content: what the editor would hold as data assets.
#include <vector>

#include "content/ContentShops.h"
#include "shops/SkinData.h"
#include "shops/TrailData.h"
#include "shops/WeaponShopData.h"

std::vector<WeaponShopData> GloveAssets(const ShopsContent& shops);
std::vector<TrailData> TrailAssets(const ShopsContent& shops);
std::vector<SkinData> SkinAssets(const ShopsContent& shops);
