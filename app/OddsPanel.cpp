// SPDX-License-Identifier: MIT
#include "app/OddsPanel.h"

#include "app/WindowSwitching.h"
#include "combat/CombatOutcome.h"

#include <cstddef>

namespace keldra {

void OddsPanel::toggle(UiToolkit& toolkit)
{
    switch (m_visibility) {
    case Visibility::Hidden:
        m_visibility = Visibility::Shown;
        // Filled before it shows, so it never opens with the odds of an earlier window.
        refresh(toolkit);
        toolkit.setOddsPanelVisibility(Visibility::Shown, m_visibleWindow);
        return;
    case Visibility::Shown:
        m_visibility = Visibility::Hidden;
        toolkit.setOddsPanelVisibility(Visibility::Hidden, m_visibleWindow);
        return;
    }
}

void OddsPanel::follow(UiToolkit& toolkit, ControlId control)
{
    const std::optional<WindowId> shown = windowShownBy(control);
    if (shown)
        m_visibleWindow = *shown;
    if (m_visibility == Visibility::Hidden)
        return;
    refresh(toolkit);
    // The windows keep places of their own, so the panel goes beside the one it now belongs to.
    if (shown)
        toolkit.setOddsPanelVisibility(Visibility::Shown, m_visibleWindow);
}

void OddsPanel::diceShowing(UiToolkit& toolkit, WindowId window)
{
    rollOf(window).reset();
    if (m_visibility == Visibility::Shown)
        refresh(toolkit);
}

void OddsPanel::levelShown(UiToolkit& toolkit, WindowId window, const CombatOutcome& outcome)
{
    // The inputs can't change during a roll: input waits until it is over.
    rollOf(window) = Roll { windowRuleInputs(toolkit, window), rolledResult(outcome) };
    if (m_visibility == Visibility::Shown)
        refresh(toolkit);
}

void OddsPanel::refresh(UiToolkit& toolkit)
{
    const RuleInputs inputs = windowRuleInputs(toolkit, m_visibleWindow);
    const std::optional<Roll>& roll = rollOf(m_visibleWindow);
    const std::optional<RolledResult> rolled
        = roll && roll->inputs == inputs ? std::optional(roll->result) : std::nullopt;
    OddsFigures figures = oddsFigures(m_visibleWindow, inputs, oddsOf(inputs), rolled);
    if (figures == m_shownFigures)
        return;
    toolkit.showOddsFigures(figures);
    m_shownFigures = std::move(figures);
}

const OddsTable& OddsPanel::oddsOf(const RuleInputs& inputs)
{
    if (inputs != m_lastInputs) {
        m_lastOdds = computeOdds(inputs);
        m_lastInputs = inputs;
    }
    return m_lastOdds;
}

std::optional<OddsPanel::Roll>& OddsPanel::rollOf(WindowId window)
{
    return m_rolls[static_cast<std::size_t>(toInt(window) - 1)];
}

} // namespace keldra
