// SPDX-License-Identifier: MIT
#include "combat/OutcomePresenter.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "combat/ResultPanel.h"
#include "combat/RollWatcher.h"
#include "toolkit/UiToolkit.h"

#include <cassert>
#include <charconv>
#include <optional>
#include <string_view>
#include <variant>

namespace keldra {

namespace {

// Plain digits with a leading minus sign when negative: no blanks, no padding to a width.
class DecimalText {
public:
    explicit DecimalText(int value)
    {
        const auto result = std::to_chars(m_digits, m_digits + sizeof m_digits, value);
        m_length = static_cast<std::size_t>(result.ptr - m_digits);
    }
    std::string_view view() const { return { m_digits, m_length }; }

private:
    char m_digits[12] {};
    std::size_t m_length = 0;
};

class StepPresenter {
public:
    StepPresenter(UiToolkit& toolkit, const ResultPanel& panel)
        : m_toolkit(toolkit)
        , m_panel(panel)
    {
    }

    void operator()(const Cue& cue) const
    {
        // A sound that never loaded plays nothing, but its pause keeps the rhythm of the sequence.
        m_toolkit.playSound(cue.sound);
        m_toolkit.pause(cue.pauseMs);
    }

    void operator()(const ShowHits& step) const
    {
        // Window 3 has no hits field: a hits step there comes from a rule meant for another window.
        assert(m_panel.hitsField.has_value());
        if (m_panel.hitsField)
            m_toolkit.setText(*m_panel.hitsField, DecimalText(step.hits).view());
    }

    void operator()(const ShowLevel& step) const
    {
        m_toolkit.setText(m_panel.levelField, DecimalText(step.level).view());
    }

    void operator()(const ShowTarget& step) const
    {
        m_toolkit.showPicture(m_panel.targetPicture, step.picture);
    }

    void operator()(const ShowDetection& step) const
    {
        // Only window 3 has a detection label.
        assert(m_panel.detectionLabel.has_value());
        if (!m_panel.detectionLabel)
            return;
        const ControlId label = *m_panel.detectionLabel;
        switch (step.detection) {
        case Detection::Detected:
            // The four leading blanks are deliberate; the label shows the text exactly as it is.
            m_toolkit.setText(label, "    SUB DETECTED");
            m_toolkit.setEnabled(label, Enablement::Enabled);
            break;
        case Detection::NotDetected:
            m_toolkit.setText(label, "SUB NOT DETECTED");
            m_toolkit.setEnabled(label, Enablement::Disabled);
            break;
        }
    }

private:
    UiToolkit& m_toolkit;
    const ResultPanel& m_panel;
};

} // namespace

void showDice(UiToolkit& toolkit, const ResultPanel& panel, const AttackRoll& roll, RollWatcher* watcher)
{
    assert(roll.attackDie >= 1 && roll.attackDie <= 6 && roll.defenseDie >= 1 && roll.defenseDie <= 6);
    if (watcher != nullptr)
        watcher->diceShowing(panel.window);
    toolkit.showPicture(panel.redDie, images::nth(images::red1, roll.attackDie));
    toolkit.showPicture(panel.blueDie, images::nth(images::blue1, roll.defenseDie));
}

void presentOutcome(
    UiToolkit& toolkit, const ResultPanel& panel, const CombatOutcome& outcome, RollWatcher* watcher)
{
    const StepPresenter presenter(toolkit, panel);
    for (const OutcomeStep& step : outcome.steps) {
        std::visit(presenter, step);
        if (watcher != nullptr && std::holds_alternative<ShowLevel>(step))
            watcher->levelShown(panel.window, outcome);
    }
}

} // namespace keldra
