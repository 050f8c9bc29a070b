// SPDX-License-Identifier: MIT
#include "combat/AttackRoll.h"

#include "toolkit/RandomSource.h"

namespace keldra {

int drawDie(RandomSource& random) { return 1 + random.uniform(5); }

int drawMissPick(RandomSource& random) { return 1 + random.uniform(3); }

AttackRoll rollAttack(WindowId window, RandomSource& random)
{
    AttackRoll roll;
    roll.attackDie = drawDie(random);
    roll.defenseDie = drawDie(random);
    switch (window) {
    case WindowId::Surface:
    case WindowId::Air:
        // Drawn on every press, whichever combat the window has selected, so that the rule's own
        // draws always sit at the same place in the sequence.
        roll.damageAttackDie = drawDie(random);
        roll.damageDefenseDie = drawDie(random);
        break;
    case WindowId::Misc:
        break;
    }
    return roll;
}

} // namespace keldra
