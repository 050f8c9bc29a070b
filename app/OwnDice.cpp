// SPDX-License-Identifier: MIT
#include "app/OwnDice.h"

#include "app/DispatchTable.h"
#include "app/WindowOdds.h"
#include "toolkit/UiToolkit.h"

#include <cassert>

namespace keldra {

namespace {

// Makes a roll button run on faces the player enters. The button's window gives the rule, the rule
// gives the dice to ask for, and the checked entry becomes the random source handed to the
// button's handler. Faces are matched to draws by order alone, so the handler has to draw its dice
// before anything else; later draws fall through to the toolkit.
constexpr int dieBound = 5;

std::size_t windowDiceCount(WindowId window) { return window == WindowId::Misc ? 2 : 4; }

} // namespace

void DiceChoice::toggle(UiToolkit& toolkit)
{
    m_source = m_source == DiceSource::Keldra ? DiceSource::Own : DiceSource::Keldra;
    toolkit.showDiceSource(m_source);
}

DiceRequest diceRequest(Rule rule)
{
    DiceRequest request { std::string(ruleTitle(rule)) + ": your dice",
        { "Red (attack)", "Blue (defence)" } };
    if (damageDice(rule) == DamageDice::Used) {
        request.labels.emplace_back("Red damage (attack)");
        request.labels.emplace_back("Blue damage (defence)");
    }
    return request;
}

// `entered` lists the faces in the order of diceRequest()'s labels. With two faces in a window of
// four dice, the last two places stay empty and those draws go to `rest`, which has to outlive
// this object.
EnteredDiceDraws::EnteredDiceDraws(Rule rule, const EnteredDice& entered, RandomSource& rest)
    : m_places(windowDiceCount(ruleWindow(rule)))
    , m_rest(rest)
{
    assert(entered.faces.size() <= m_places.size());
    for (std::size_t index = 0; index < entered.faces.size(); ++index)
        m_places[index] = entered.faces[index];
}

int EnteredDiceDraws::uniform(int n)
{
    const std::size_t draw = m_next++;
    if (draw < m_places.size() && m_places[draw]) {
        // The window draws its dice first, each as a die.
        assert(n == dieBound);
        // A die's draw counts from 0, so an entered 6 comes out as 5.
        return *m_places[draw] - 1;
    }
    return m_rest.uniform(n);
}

std::optional<RolledAttack> rollWithOwnDice(UiToolkit& toolkit, ControlId control, RollWatcher* watcher)
{
    const std::optional<WindowId> window = rollWindow(control);
    if (!window)
        return std::nullopt;
    // The rule the button would run now, read before anything of the roll happens.
    const Rule rule = ruleOf(windowRuleInputs(toolkit, *window));
    const DiceRequest request = diceRequest(rule);
    const std::optional<EnteredDice> entered = toolkit.askForDice(*window, request);
    if (!entered)
        return std::nullopt;
    if (const std::string problem = enteredDiceProblem(request, *entered); !problem.empty()) {
        toolkit.messageBox("Your dice", "The roll was not made: " + problem + ".");
        return std::nullopt;
    }
    EnteredDiceDraws draws(rule, *entered, toolkit);
    return runHandler(toolkit, control, watcher, &draws);
}

} // namespace keldra
