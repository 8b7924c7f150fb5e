#pragma once
// A label that shows one of its texts by the device's language. Every language has a field the editor
// fills; only the Russian and the English texts are ever shown.
#include <string>

#include "engine/Component.h"

class LanguageNB : public engine::Component {
public:
    std::string ru, en, tr, az, be, he, hy, ka, et, fr, kk, ky, lt, lv, ro, tg, tk, uk, uz, es, pt, ar, id, ja, it,
        de, hi;

    // A text widget on the same object shows GetLocalizedText(); without one nothing happens.
    void Start() override;
    // `ru` when the system language's English name is "Russian" (any case), else `en`.
    std::string GetLocalizedText() const;
};
