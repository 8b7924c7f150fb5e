#pragma once
// The pet roster manager. The combat code reads the equipped pets' bonus sums: the first is added to the
// gain of every punch on the training bag.
#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"

class PetManager : public Singleton<PetManager> {
public:
    AlphabeticNotation fullDamagePetFirst;   // sum of the equipped pets' firstNumber
    AlphabeticNotation fullDamagePetSecond;  // sum of the equipped pets' secondNumber (shown only)
};
