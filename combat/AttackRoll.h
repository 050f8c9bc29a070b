// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

namespace keldra {

class RandomSource;

// The dice of one press of a roll button. Window 3 draws only the first two; its damage dice stay 0.
struct AttackRoll {
    int attackDie = 1;
    int defenseDie = 1;
    int damageAttackDie = 0;
    int damageDefenseDie = 0;

    bool operator==(const AttackRoll&) const = default;
};

// One six-sided die: 1 plus a uniform 0..5. Also the `chanceDie` a ladder draws.
int drawDie(RandomSource&);
// Which of the four miss pictures a rule shows: 1 plus a uniform 0..3.
int drawMissPick(RandomSource&);

// Draws attackDie, defenseDie, then in windows 1 and 2 damageAttackDie and damageDefenseDie.
AttackRoll rollAttack(WindowId, RandomSource&);

} // namespace keldra
