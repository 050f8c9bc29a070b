// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/DiceList.h"
#include "cli/InputParser.h"
#include "cli/NumberList.h"
#include "cli/OddsReport.h"
#include "cli/Resolution.h"
#include "cli/ScriptedDraws.h"
#include "cli/UsageError.h"
#include "combat/MultipleAttackDamage.h"
#include "odds/Rule.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <ostream>

namespace keldra::cli {

namespace {

constexpr std::string_view programName = "keldra-cli";
constexpr std::string_view commandList = "resolve, odds, combine";

constexpr std::string_view programDescription
    = "Resolve a roll of your own dice, and the exact odds of any attack";
constexpr std::string_view programFooter
    = "Run 'keldra-cli COMMAND --help' for the inputs of a command. Exit status: 0 on success; 2 on bad "
      "input, with a one-line message on standard error and nothing else printed.";

constexpr std::string_view resolveDescription = "Resolve one attack on dice you rolled yourself";
constexpr std::string_view resolveFooter
    = "Prints the rule's first total, the damage level, the hits and the detection where the rule has "
      "them, and every step of the result in order: sounds with their pauses, hits, level and target "
      "picture. --dice takes the attack and defense dice; the rules of the surface and air windows also "
      "take the two damage dice, which torpedo and air-to-surface need, and anti-submarine takes two dice "
      "only. --draws gives the rule's own draws in the order the rule makes them; without it they are "
      "drawn at random, and extra draws are left unused. --explain adds every term of the rule in the order "
      "the rule used it: the dice and each modifier as they count, the totals, the chance die, the ladder "
      "row reached and whether the chance die decided it, the results and the miss picture. With --json, "
      "one object: rule, total, level, hits (or null), detected (or null), steps and draws_used, and with "
      "--explain also explanation, a list of terms each with kind, name and value.";

constexpr std::string_view oddsDescription = "The exact odds of every result of an attack";
constexpr std::string_view oddsFooter
    = "Walks every die and every draw of the rule and prints the probability of every damage level, and "
      "of every number of hits and of detection where the rule has them, as exact fractions in lowest "
      "terms and percentages. With --json, one object: level, hits (or null) and detected (or null), each "
      "probability a string \"n/d\".";

constexpr std::string_view combineDescription = "Combine the damage of five attacks on one target";
constexpr std::string_view combineFooter
    = "Prints the net damage. The primary attack counts in full; each further attack adds a bonus by the "
      "thresholds of its own position, so the order of the damages matters.";

constexpr std::string_view ruleHelp = "The rule, one of those listed below";
constexpr std::string_view inputsHelp = "The rule's inputs, listed below";
constexpr std::string_view jsonHelp = "Print one JSON object";

constexpr std::array<std::string_view, 5> attackPositions { "primary", "second", "third", "fourth", "fifth" };
constexpr int maxAttackDamage = 10;

// CLI11 prints descriptions and footers as they are; this breaks a paragraph into lines that fit a
// terminal.
std::string wrapped(std::string_view paragraph)
{
    constexpr std::size_t width = 78;
    std::string text;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            text += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            text += ' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
        start = end + 1;
    }
    return text;
}

std::string ruleFooter(std::string_view paragraph)
{
    return wrapped(paragraph)
        + "\n\nInputs, as name=values [start value]; a name left out keeps its start value:\n"
        + describeRuleInputs() + "\n" + wrapped(programFooter);
}

// The parsed command line. CLI11 binds each option to a member, so this stays where it was built.
class Commands {
public:
    Commands()
        : m_app(std::string(programDescription), std::string(programName))
    {
        // Anything CLI11 doesn't recognise is reported by us, with the valid names.
        m_app.allow_extras();
        m_app.require_subcommand(0, 1);
        m_app.footer(wrapped(programFooter));

        m_resolve = m_app.add_subcommand("resolve", std::string(resolveDescription));
        m_resolve->add_option("RULE", m_rule, std::string(ruleHelp))->type_name("")->required();
        m_resolve->add_option("INPUTS", m_inputs, std::string(inputsHelp))->type_name("name=value");
        m_resolve->add_option("--dice", m_dice, "Attack, defense (and damage) dice, each 1..6")
            ->type_name("A,D[,DA,DD]")
            ->required();
        m_drawsOption
            = m_resolve->add_option("--draws", m_draws, "The rule's draws: chanceDie 1..6, missPick 1..4");
        m_drawsOption->type_name("X,Y,...");
        m_resolve->add_flag("--explain", m_explain, "Also print every term of the rule, in order");
        m_resolve->add_flag("--json", m_json, std::string(jsonHelp));
        m_resolve->footer(ruleFooter(resolveFooter));

        m_odds = m_app.add_subcommand("odds", std::string(oddsDescription));
        m_odds->add_option("RULE", m_rule, std::string(ruleHelp))->type_name("")->required();
        m_odds->add_option("INPUTS", m_inputs, std::string(inputsHelp))->type_name("name=value");
        m_odds->add_flag("--json", m_json, std::string(jsonHelp));
        m_odds->footer(ruleFooter(oddsFooter));

        m_combine = m_app.add_subcommand("combine", std::string(combineDescription));
        m_combine
            ->add_option("DAMAGES", m_damages, "Primary, second, third, fourth and fifth damage, each 0..10")
            ->type_name("P S T F V")
            ->required();
        m_combine->footer(wrapped(combineFooter) + "\n\n" + wrapped(programFooter));
    }

    CLI::App& app() { return m_app; }

    std::string help(std::string_view command)
    {
        if (command.empty())
            return m_app.help();
        return m_app.get_subcommand(std::string(command))->help(std::string(programName));
    }

    std::string run(RandomSource& random)
    {
        checkExtras(m_app, "", "command", commandList);
        if (m_resolve->parsed())
            return runResolve(random);
        if (m_odds->parsed())
            return runOdds();
        if (m_combine->parsed())
            return runCombine();
        throw UsageError("missing command; valid: " + std::string(commandList));
    }

    // CLI11 finds what is missing; the message says what would have been valid.
    std::string missingMessage(const std::string& cliMessage) const
    {
        const bool resolve = m_resolve->parsed();
        if ((resolve || m_odds->parsed()) && m_rule.empty())
            return std::string(resolve ? "resolve" : "odds") + ": missing RULE; valid: " + ruleNameList();
        if (resolve && m_dice.empty())
            return "resolve: --dice is required; valid: A,D or A,D,DA,DD, each 1..6";
        if (m_combine->parsed() && m_damages.empty())
            return damageCountMessage(0);
        return cliMessage;
    }

private:
    static std::string damageCountMessage(std::size_t count)
    {
        return "combine: takes 5 damages (primary second third fourth fifth), got " + std::to_string(count);
    }

    static std::string optionList(const CLI::App& command)
    {
        std::string list;
        for (const CLI::Option* option : command.get_options()) {
            if (option->get_positional())
                continue;
            if (!list.empty())
                list += ", ";
            list += option->get_name();
        }
        return list;
    }

    // What CLI11 left over: an unknown option, or on the top level an unknown command.
    static void checkExtras(const CLI::App& command, std::string_view prefix, std::string_view positionalKind,
        std::string_view positionals)
    {
        const std::vector<std::string> extras = command.remaining(false);
        if (extras.empty())
            return;
        const std::string& extra = extras.front();
        if (extra.starts_with('-') || positionalKind.empty()) {
            throw UsageError(
                std::string(prefix) + "unknown option '" + extra + "'; valid: " + optionList(command));
        }
        throw UsageError(std::string(prefix) + "unknown " + std::string(positionalKind) + " '" + extra
            + "'; valid: " + std::string(positionals));
    }

    Rule ruleFor(std::string_view command) const
    {
        if (m_rule.empty())
            throw UsageError(std::string(command) + ": missing RULE; valid: " + ruleNameList());
        return parseRule(m_rule);
    }

    std::string runResolve(RandomSource& random)
    {
        checkExtras(*m_resolve, "resolve: ", "", "");
        const Rule rule = ruleFor("resolve");
        const RuleInputs inputs = parseRuleInputs(rule, m_inputs);
        const AttackRoll roll = parseDiceList(rule, m_dice);
        Resolution resolution;
        if (m_drawsOption->count() > 0) {
            ScriptedDraws draws = ScriptedDraws::parse(m_draws);
            resolution = resolveWithDice(inputs, roll, draws);
        } else {
            resolution = resolveWithDice(inputs, roll, random);
        }
        const Explanation explanation = m_explain ? Explanation::Given : Explanation::Left;
        return m_json ? resolutionJson(resolution, explanation) : resolutionText(resolution, explanation);
    }

    std::string runOdds()
    {
        checkExtras(*m_odds, "odds: ", "", "");
        const Rule rule = ruleFor("odds");
        const OddsTable table = computeOdds(parseRuleInputs(rule, m_inputs));
        return m_json ? oddsJson(table) : oddsText(table);
    }

    std::string runCombine()
    {
        checkExtras(*m_combine, "combine: ", "", "");
        if (m_damages.size() != attackPositions.size())
            throw UsageError(damageCountMessage(m_damages.size()));
        AttackDamages damages {};
        for (std::size_t i = 0; i < damages.size(); ++i) {
            const std::optional<int> damage = parseInteger(m_damages[i]);
            if (!damage || *damage < 0 || *damage > maxAttackDamage) {
                throw UsageError("combine: " + std::string(attackPositions[i]) + " damage '" + m_damages[i]
                    + "' is not offered; valid: 0..10");
            }
            damages[i] = *damage;
        }
        return std::to_string(combineAttackDamage(damages)) + '\n';
    }

    CLI::App m_app;
    CLI::App* m_resolve = nullptr;
    CLI::App* m_odds = nullptr;
    CLI::App* m_combine = nullptr;
    CLI::Option* m_drawsOption = nullptr;

    std::string m_rule;
    std::vector<std::string> m_inputs;
    std::string m_dice;
    std::string m_draws;
    bool m_json = false;
    bool m_explain = false;
    std::vector<std::string> m_damages;
};

int fail(std::ostream& err, std::string message)
{
    // One line, whatever the message came from.
    std::replace(message.begin(), message.end(), '\n', ' ');
    err << programName << ": " << message << '\n';
    return badInputStatus;
}

// Output that didn't reach its destination (a full disk, a closed pipe or standard output) is a
// failure: a script must not take the missing text for a result.
int write(std::ostream& out, std::ostream& err, const std::string& text)
{
    errno = 0;
    out << text;
    out.flush();
    if (out)
        return 0;
    const int error = errno;
    err << programName << ": can't write the output" << (error != 0 ? ": " : "")
        << (error != 0 ? std::strerror(error) : "") << '\n';
    return writeFailedStatus;
}

} // namespace

int runCommandLine(
    std::vector<std::string> arguments, std::ostream& out, std::ostream& err, RandomSource& random)
{
    Commands commands;
    try {
        // CLI11 takes the arguments last first, as it pops them off the back.
        std::reverse(arguments.begin(), arguments.end());
        commands.app().parse(arguments);
    } catch (const CLI::CallForHelp&) {
        return write(out, err, commands.app().help());
    } catch (const CLI::RequiredError& error) {
        return fail(err, commands.missingMessage(error.what()));
    } catch (const CLI::ParseError& error) {
        return fail(err, error.what());
    }
    try {
        // Everything is worked out before anything is printed, so bad input prints nothing else.
        const std::string result = commands.run(random);
        return write(out, err, result);
    } catch (const UsageError& error) {
        return fail(err, error.what());
    }
}

std::string helpText(std::string_view command)
{
    Commands commands;
    return commands.help(command);
}

} // namespace keldra::cli
