// SPDX-License-Identifier: MIT
#include "app/OddsPanel.h"

#include "app/WindowOdds.h"
#include "app/WindowSwitching.h"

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

void OddsPanel::follow(UiToolkit& toolkit, ControlId control, std::optional<int> rolledLevel)
{
    if (const std::optional<WindowId> shown = windowShownBy(control))
        m_visibleWindow = *shown;
    if (rolledLevel)
        rollOf(m_visibleWindow) = Roll { windowRuleInputs(toolkit, m_visibleWindow), *rolledLevel };
    if (m_visibility == Visibility::Shown)
        refresh(toolkit);
}

void OddsPanel::refresh(UiToolkit& toolkit)
{
    const RuleInputs inputs = windowRuleInputs(toolkit, m_visibleWindow);
    const std::optional<Roll>& roll = rollOf(m_visibleWindow);
    const std::optional<int> rolledLevel
        = roll && roll->inputs == inputs ? std::optional<int>(roll->level) : std::nullopt;
    OddsFigures figures = oddsFigures(m_visibleWindow, ruleOf(inputs), oddsOf(inputs), rolledLevel);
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
