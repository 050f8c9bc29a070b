// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/DiceList.h"
#include "cli/InputParser.h"
#include "cli/NumberList.h"
#include "cli/OddsReport.h"
#include "cli/Resolution.h"
#include "cli/RosterUnits.h"
#include "cli/ScriptedDraws.h"
#include "cli/UsageError.h"
#include "cli/VerifyCommand.h"
#include "combat/MultipleAttackDamage.h"
#include "odds/Rule.h"
#include "roster/RosterFile.h"
#include "toolkit/EscapedText.h"
#include "toolkit/UserDataFolder.h"
#include "toolkit/Utf8Path.h"
#include "verifiable/FreshSalt.h"
#include "verifiable/LogCheck.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <ostream>
#include <tuple>

namespace keldra::cli {

namespace {

constexpr std::string_view programName = "keldra-cli";
constexpr std::string_view commandList = "resolve, odds, combine, verify, salt";

constexpr std::string_view programDescription
    = "Resolve a roll of your own dice, and the exact odds of any attack";
constexpr std::string_view programFooter
    = "Run 'keldra-cli COMMAND --help' for the inputs of a command. Exit status: 0 on success; 1 when the "
      "output can't be written (a full disk, a closed standard output), with a one-line message on standard "
      "error; 2 on bad input, with a one-line message on standard error and nothing else printed; 3 from "
      "verify when the log does not check out.";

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

constexpr std::string_view saltDescription = "Print a fresh random salt to send for a verifiable session";
constexpr std::string_view saltFooter
    = "For the opponent of a verifiable session: prints a salt to send once the commitment has come, so "
      "that nobody has to make one up. Eight words from a list of 256, or with --hex 32 hexadecimal "
      "digits, on one line, from the operating system's strong random source; a fresh one every time. "
      "Keep it, and pass it to verify with --salt.";

constexpr std::string_view ruleHelp = "The rule, one of those listed below";
constexpr std::string_view inputsHelp = "The rule's inputs, listed below";
constexpr std::string_view jsonHelp = "Print one JSON object";

constexpr std::array<std::string_view, 5> attackPositions { "primary", "second", "third", "fourth", "fifth" };
constexpr int maxAttackDamage = 10;

constexpr std::string_view diceValues = "A,D or A,D,DA,DD, each 1..6";
constexpr std::string_view drawValues = "X,Y,... of chanceDie 1..6, missPick 1..4";
// Ends the options, as for command-line programs generally: what follows is RULE, inputs or
// damages even where it starts with "-".
constexpr std::string_view endOfOptions = "--";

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
        // "/path" is a file on every system, never an option, Windows included.
        m_app.allow_windows_style_options(false);
        m_app.require_subcommand(0, 1);
        m_app.footer(wrapped(programFooter));

        m_resolve = m_app.add_subcommand("resolve", std::string(resolveDescription));
        m_resolve->add_option("RULE", m_rule, std::string(ruleHelp))->type_name("")->required();
        m_resolve->add_option("INPUTS", m_inputs, std::string(inputsHelp))->type_name("name=value");
        // Each value option keeps every use, with the one value that follows it whatever that looks
        // like, so that a repeat or an empty value reaches runResolve, which says what is valid.
        m_resolve->add_option("--dice", m_dice, "Attack, defense (and damage) dice, each 1..6")
            ->type_name("A,D[,DA,DD]")
            ->required()
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        m_resolve->add_option("--draws", m_draws, "The rule's draws: chanceDie 1..6, missPick 1..4")
            ->type_name("X,Y,...")
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        addUnitOptions(*m_resolve);
        m_resolve->add_flag("--explain", m_explain, "Also print every term of the rule, in order");
        m_resolve->add_flag("--json", m_json, std::string(jsonHelp));
        m_resolve->footer(ruleFooter(resolveFooter));

        m_odds = m_app.add_subcommand("odds", std::string(oddsDescription));
        m_odds->add_option("RULE", m_rule, std::string(ruleHelp))->type_name("")->required();
        m_odds->add_option("INPUTS", m_inputs, std::string(inputsHelp))->type_name("name=value");
        addUnitOptions(*m_odds);
        m_odds->add_flag("--json", m_json, std::string(jsonHelp));
        m_odds->footer(ruleFooter(oddsFooter));

        m_combine = m_app.add_subcommand("combine", std::string(combineDescription));
        m_combine
            ->add_option("DAMAGES", m_damages, "Primary, second, third, fourth and fifth damage, each 0..10")
            ->type_name("P S T F V")
            ->required();
        m_combine->footer(wrapped(combineFooter) + "\n\n" + wrapped(programFooter));

        m_verify = m_app.add_subcommand("verify", std::string(verifyDescription));
        m_verify->add_option("LOG", m_logPath, "The saved JSON log of a revealed session")
            ->type_name("")
            ->required();
        for (auto [option, values, type, help] :
            { std::tuple { "--commitment", &m_keptCommitment, "HEX",
                  "The commitment you were sent, to compare with the log's" },
                std::tuple { "--salt", &m_keptSalt, "TEXT", "The salt you sent, to compare with the log's" },
                std::tuple { "--salt-file", &m_keptSaltFile, "FILE", "A file holding the salt you sent" } }) {
            m_verify->add_option(option, *values, help)
                ->type_name(type)
                ->expected(1)
                ->allow_extra_args(false)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        }
        m_verify->footer(wrapped(verifyFooter));

        m_salt = m_app.add_subcommand("salt", std::string(saltDescription));
        m_salt->add_flag("--hex", m_hexSalt, "32 hexadecimal digits instead of eight words");
        m_salt->footer(wrapped(saltFooter) + "\n\n" + wrapped(programFooter));
    }

    CLI::App& app() { return m_app; }

    std::string help(std::string_view command)
    {
        if (command.empty())
            return m_app.help();
        return m_app.get_subcommand(std::string(command))->help(std::string(programName));
    }

    // What came after "--", each taken as the next positional of the command given: RULE, then
    // inputs or damages.
    void addOperands(const std::vector<std::string>& operands)
    {
        std::vector<std::string>& rest = m_combine->parsed() ? m_damages : m_inputs;
        for (const std::string& operand : operands) {
            if (m_verify->parsed()) {
                if (m_logPath.empty())
                    m_logPath = operand;
                else
                    m_extraOperands.push_back(operand);
            } else if (m_rule.empty() && !m_combine->parsed())
                m_rule = operand;
            else
                rest.push_back(operand);
        }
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
        if (m_verify->parsed())
            return runVerify();
        if (m_salt->parsed())
            return runSalt();
        throw UsageError("missing command; valid: " + std::string(commandList));
    }

    // A value option given last, with nothing after it to be its value.
    static std::string missingValueMessage(std::string_view option)
    {
        if (option == "--dice" || option == "--draws") {
            return "resolve: " + std::string(option)
                + " needs a value; valid: " + std::string(option == "--dice" ? diceValues : drawValues);
        }
        return "verify: " + std::string(option) + " needs a value";
    }

    // The command as a message names it: "odds: ", or nothing before one is known.
    std::string commandPrefix() const
    {
        for (const CLI::App* command : { m_resolve, m_odds, m_combine, m_verify, m_salt }) {
            if (command->parsed())
                return command->get_name() + ": ";
        }
        return {};
    }

    // The exit status once the result is printed: verify's says whether the log checked out.
    int resultStatus() const { return m_resultStatus; }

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

    void addUnitOptions(CLI::App& command)
    {
        command.add_option("--attacker", m_units.attacker, "A unit of the roster file as the attacker")
            ->type_name("NAME");
        command.add_option("--target", m_units.target, "A unit of the roster file as the target")
            ->type_name("NAME");
    }

    // The inputs given, after the ratings of the units named; the inputs override those.
    RuleInputs inputsFor(Rule rule) const
    {
        return cli::parseRuleInputs(
            rule, withUnitInputs(rule, m_units, m_inputs, rosterFilePath(findUserDataFolder())));
    }

    Rule ruleFor(std::string_view command) const
    {
        if (m_rule.empty())
            throw UsageError(std::string(command) + ": missing RULE; valid: " + ruleNameList());
        return parseRule(m_rule);
    }

    // The one value of an option given at most once with a value: --dice and --draws.
    static void checkOnce(
        const std::vector<std::string>& values, std::string_view option, std::string_view valid)
    {
        const std::string prefix = "resolve: " + std::string(option);
        if (values.size() > 1)
            throw UsageError(prefix + " is given twice; valid: once, as " + std::string(valid));
        if (values.size() == 1 && values.front().empty())
            throw UsageError(prefix + " needs a value; valid: " + std::string(valid));
    }

    std::string runResolve(RandomSource& random)
    {
        checkExtras(*m_resolve, "resolve: ", "", "");
        const Rule rule = ruleFor("resolve");
        if (m_dice.empty())
            throw UsageError("resolve: --dice is required; valid: " + std::string(diceValues));
        checkOnce(m_dice, "--dice", diceValues);
        checkOnce(m_draws, "--draws", drawValues);
        const RuleInputs inputs = inputsFor(rule);
        const AttackRoll roll = parseDiceList(rule, m_dice.front());
        Resolution resolution;
        if (!m_draws.empty()) {
            ScriptedDraws draws = ScriptedDraws::parse(m_draws.front());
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
        const OddsTable table = computeOdds(inputsFor(rule));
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

    // What the opponent gave to compare with the log: each option once, and one salt.
    verifiable::Exchanged kept() const
    {
        for (const auto& [option, values] : { std::pair { "--commitment", &m_keptCommitment },
                 std::pair { "--salt", &m_keptSalt }, std::pair { "--salt-file", &m_keptSaltFile } }) {
            if (values->size() > 1)
                throw UsageError(std::string(option) + " is given twice; valid: once");
        }
        if (!m_keptSalt.empty() && !m_keptSaltFile.empty())
            throw UsageError("--salt and --salt-file are both given; valid: one of them");
        verifiable::Exchanged kept;
        if (!m_keptCommitment.empty())
            kept.commitment = keptCommitment(m_keptCommitment.front());
        if (!m_keptSalt.empty())
            kept.salt = m_keptSalt.front();
        if (!m_keptSaltFile.empty())
            kept.salt = keptSalt(utf8Path(m_keptSaltFile.front()));
        return kept;
    }

    std::string runSalt()
    {
        checkExtras(*m_salt, "salt: ", "", "");
        return verifiable::freshSalt(m_hexSalt ? verifiable::SaltForm::Hex : verifiable::SaltForm::Words)
            + '\n';
    }

    std::string runVerify()
    {
        checkExtras(*m_verify, "verify: ", "", "");
        if (!m_extraOperands.empty())
            throw UsageError("verify: unknown argument '" + m_extraOperands.front() + "'; valid: one LOG");
        if (m_logPath.empty())
            throw UsageError("verify: missing LOG, the saved JSON log of a revealed session");
        try {
            Verification verification = verifyLogFile(utf8Path(m_logPath), kept());
            m_resultStatus = verification.status;
            return std::move(verification.report);
        } catch (const UsageError& error) {
            throw UsageError("verify: " + std::string(error.what()));
        }
    }

    CLI::App m_app;
    CLI::App* m_resolve = nullptr;
    CLI::App* m_odds = nullptr;
    CLI::App* m_combine = nullptr;
    CLI::App* m_verify = nullptr;
    CLI::App* m_salt = nullptr;

    std::string m_rule;
    std::vector<std::string> m_inputs;
    UnitNames m_units;
    // One entry a use of the option; an empty one for a use without a value.
    std::vector<std::string> m_dice;
    std::vector<std::string> m_draws;
    bool m_json = false;
    bool m_explain = false;
    std::vector<std::string> m_damages;
    std::string m_logPath;
    std::vector<std::string> m_extraOperands;
    std::vector<std::string> m_keptCommitment;
    std::vector<std::string> m_keptSalt;
    std::vector<std::string> m_keptSaltFile;
    bool m_hexSalt = false;
    int m_resultStatus = 0;
};

int fail(std::ostream& err, const std::string& message)
{
    // One line, whatever the message came from, and what the user typed echoed without its
    // control characters: an ESC sequence in an argument must not reach the terminal.
    err << programName << ": " << escapedText(message) << '\n';
    return badInputStatus;
}

bool isCommandName(std::string_view argument)
{
    return argument == "resolve" || argument == "odds" || argument == "combine" || argument == "verify"
        || argument == "salt";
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
    // CLI11 ends a command at "--" once its positionals have a value each, and hands the rest to
    // the top level; so what follows it is kept from CLI11 and given to the command afterwards.
    std::vector<std::string> operands;
    if (const auto end = std::find(arguments.begin(), arguments.end(), endOfOptions);
        end != arguments.end()) {
        operands.assign(end + 1, arguments.end());
        arguments.erase(end, arguments.end());
        // No command before it: the first operand names the command.
        if (std::none_of(arguments.begin(), arguments.end(), isCommandName) && !operands.empty()) {
            arguments.push_back(operands.front());
            operands.erase(operands.begin());
        }
    }
    Commands commands;
    try {
        // CLI11 takes the arguments last first, as it pops them off the back.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        commands.app().parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return write(out, err, commands.app().help());
    } catch (const CLI::RequiredError&) {
        // Everything was read by then; the command says what is missing, and what is valid.
    } catch (const CLI::ArgumentMismatch&) {
        // A value option takes whatever follows it, so only one given last runs short, be it
        // "--dice" or "--dice=".
        std::string_view last = arguments.empty() ? std::string_view {} : std::string_view(arguments.back());
        if (last.ends_with('='))
            last.remove_suffix(1);
        if (last == "--dice" || last == "--draws" || last == "--commitment" || last == "--salt"
            || last == "--salt-file")
            return fail(err, Commands::missingValueMessage(last));
        return fail(err, commands.commandPrefix() + "can't read the arguments; valid: as --help lists them");
    } catch (const CLI::ConversionError&) {
        // Only the --json flag converts what it is given, to true or false.
        const auto given = std::find_if(arguments.begin(), arguments.end(),
            [](const std::string& argument) { return argument.starts_with("--json="); });
        if (given == arguments.end())
            return fail(
                err, commands.commandPrefix() + "can't read the arguments; valid: as --help lists them");
        return fail(err, commands.commandPrefix() + *given + " is not offered; valid: --json");
    } catch (const CLI::ParseError&) {
        // No other error of CLI11's can come from these commands; should one, it is still ours.
        return fail(err, commands.commandPrefix() + "can't read the arguments; valid: as --help lists them");
    }
    commands.addOperands(operands);
    try {
        // Everything is worked out before anything is printed, so bad input prints nothing else.
        const std::string result = commands.run(random);
        const int status = write(out, err, result);
        return status != 0 ? status : commands.resultStatus();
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
