// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

namespace keldra {

struct CombatOutcome;

// Keeps pace with a roll as its window plays it out, for a tool window beside the windows. It is
// only told: the window shows, plays and draws exactly the same with or without one.
class RollWatcher {
public:
    // The new dice are about to show: the window's last result is on its way out.
    virtual void diceShowing(WindowId) = 0;
    // The level field has just been set: the roll's result is up. Nothing after it pauses, so what
    // follows at once (the detection label) shows with it.
    virtual void levelShown(WindowId, const CombatOutcome&) = 0;

protected:
    ~RollWatcher() = default;
};

} // namespace keldra
