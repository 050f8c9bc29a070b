// SPDX-License-Identifier: MIT
#include "combat/ResultLadder.h"

#include "combat/AttackRoll.h"

namespace keldra {

int ResultLadder::evaluate(int total, RandomSource& random) const
{
    // Drawing before the look-up, on every row, keeps every later draw of the rule (the missPick,
    // a second ladder) at a fixed place in the random sequence.
    const int chanceDie = drawDie(random);
    return lookUp(total, chanceDie);
}

} // namespace keldra
