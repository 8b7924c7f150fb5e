/*
 * Turns the shop content into the lists of gloves, trails and skins that the shops use, building
 * models and icons on the way. Each function makes one entry per definition in the content's
 * order, so an index means the same item in both lists, and empty content gives an empty list.
 */
#include "scene/ShopAssets.h"

#include "models/GloveModel.h"
#include "models/ShopIcons.h"

std::vector<WeaponShopData> GloveAssets(const ShopsContent& shops) {
    std::vector<WeaponShopData> out;
    for (const GloveDef& g : shops.gloves) {
        WeaponShopData d;
        d.price = g.price;
        d.model = GloveModelTemplate(g);
        d.icon = GloveIcon(g);
        d.speedAttackBonus = g.speedAttackBonus;
        d.isOpen = g.isOpen;
        d.isSelect = g.isSelect;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<TrailData> TrailAssets(const ShopsContent& shops) {
    std::vector<TrailData> out;
    for (const TrailDef& t : shops.trails) {
        TrailData d;
        d.price = t.price;
        // Cleared first so that the gradient holds the content's keys alone, whatever a new
        // TrailData starts with.
        d.gradient.keys.clear();
        for (const TrailKeyDef& k : t.gradient) d.gradient.keys.push_back({k.time, k.color});
        d.speedBonus = t.speedBonus;
        d.isOpen = t.isOpen;
        d.isSelect = t.isSelect;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<SkinData> SkinAssets(const ShopsContent& shops) {
    std::vector<SkinData> out;
    for (const SkinDef& s : shops.skins) {
        SkinData d;
        d.sprite = s.texture;
        d.icon = SkinIcon(s);
        d.isOpen = s.isOpen;
        d.isSelect = s.isSelect;
        out.push_back(std::move(d));
    }
    return out;
}
