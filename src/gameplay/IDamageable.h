#pragma once
// Anything the avatar can punch: the training bag and the walls. The hit test finds it on the object of
// a collider inside the punch sphere and hands it the player's full damage.
#include "core/AlphabeticNotation.h"

class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual AlphabeticNotation GetHealth() const = 0;
    virtual void SetHealth(AlphabeticNotation health) = 0;
    // One punch of damageAmount (the player's full damage at the moment of impact).
    virtual void TakeDamage(AlphabeticNotation damageAmount) = 0;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = default;
    IDamageable& operator=(const IDamageable&) = default;
};
