/*
 * Turns a punch into player damage: TakeDamage plays the squash, then passes Gain() to
 * PlayerStatisticsUi::SetDamage, which shows and saves it. PlayerStatisticsUi also calls Gain()
 * for its per-punch text, so text and payout follow one formula.
 */
#include "gameplay/PunchingBag.h"

#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"

AlphabeticNotation PunchingBag::Gain() {
    AlphabeticNotation petBonus;
    if (PetManager* pets = PetManager::Instance()) petBonus = pets->fullDamagePetFirst;
    const int x2Radius = engine::Platform::Current().Settings().GetInt(BoostKeys::x2Radius, 0);
    // With a pet bonus of 4 and the setting at 1, this is (1 + 4) × (1 + 1) = 10.
    const AlphabeticNotation gain = (AlphabeticNotation(1.0) + petBonus) * static_cast<double>(x2Radius + 1);
    return AlphabeticNotation(static_cast<double>(gain));
}

void PunchingBag::Start() { playerStatisticsUi.Reset(PlayerStatisticsUi::Instance()); }

void PunchingBag::TakeDamage(AlphabeticNotation /*damageAmount*/) {
    // A punch during the squash restarts it from where the bag is now.
    squash.Kill();
    engine::TweenRunner& tweens = scene().Tweens();
    engine::Transform* bag = &transform();
    engine::Ref<PunchingBag> self(this);
    // The callback uses the raw bag pointer only after self shows that the bag still exists.
    // Keeping the second tween in squash lets the next punch stop the return half too.
    squash = tweens.ScaleTo(*bag, squashScale, squashSeconds).OnComplete([self, bag] {
        if (self) self->squash = self->scene().Tweens().ScaleTo(*bag, 1.0f, squashSeconds);
    });

    if (!playerStatisticsUi) playerStatisticsUi.Reset(PlayerStatisticsUi::Instance());
    if (PlayerStatisticsUi* stats = playerStatisticsUi.Get()) stats->SetDamage(Gain());
}
