// SPDX-License-Identifier: MIT
#include "cli/ManPage.h"

#include "cli/CommandLine.h"

#include <array>
#include <sstream>
#include <string_view>

namespace keldra::cli {

namespace {

// Builds the roff source of the manual page as one string. Hand-written sections that carry their
// own markup alternate with the texts that helpText returns, and those pass through verbatim first
// so that they print as typed. manPage writes the sections in page order into one stream, and its
// loop over this array gives each command a subsection under OPTIONS, in the array's order. The
// synopsis is written by hand, so a new command needs an entry both here and there.
constexpr std::array<std::string_view, 5> commands { "resolve", "odds", "combine", "verify", "salt" };

// Help text as it prints: a backslash would start an escape, a hyphen could come out as a dash that
// can't be pasted back, and a leading dot or quote would be read as a request.
std::string verbatim(std::string_view text)
{
    // The .nf request turns line filling off, so the help text keeps its own line breaks and
    // column alignment; the .fi at the end turns it on again for the prose that follows.
    std::string roff = ".nf\n";
    // True at first because the .nf line has just ended, so the first character of the text stands
    // at the start of a line.
    bool lineStart = true;
    for (const char c : text) {
        // The \& sequence prints nothing but takes the first column, so the dot or quote after it
        // is plain text. A line ".a-b" comes out as "\&.a\-b".
        if (lineStart && (c == '.' || c == '\''))
            roff += "\\&";
        // Set from the input character and not from what is appended, so an escape written below
        // never counts as a line start.
        lineStart = c == '\n';
        switch (c) {
        case '\\':
            roff += "\\e";
            break;
        case '-':
            roff += "\\-";
            break;
        default:
            roff += c;
        }
    }
    // The closing .fi works only at the start of a line, so text without a final newline gets one
    // here. Empty text leaves lineStart true and yields just the .nf and .fi lines.
    if (!lineStart)
        roff += '\n';
    return roff + ".fi\n";
}

// Shared by the synopsis lines of resolve and odds. It is roff already, so its hyphens and font
// changes are escaped by hand.
constexpr std::string_view unitOptions
    = "[\\fB\\-\\-attacker\\fR \\fINAME\\fR] [\\fB\\-\\-target\\fR \\fINAME\\fR]";

// Goes to the page without verbatim, so it must be valid roff as it stands, and it must end in a
// newline because the .SH request after it has to start a line.
constexpr std::string_view rosterFileSection
    = ".SH FILES\n"
      ".TP\n"
      ".I $XDG_DATA_HOME/keldra/roster.json\n"
      "The player's roster, which \\fBkeldra\\fR keeps: the units that \\fB\\-\\-attacker\\fR and "
      "\\fB\\-\\-target\\fR name, each giving its ratings for its side of the rule before the inputs, "
      "which override them. \\fI~/.local/share/keldra/roster.json\\fR where XDG_DATA_HOME is not set. "
      "It is read only when a unit is named, and never written.\n";

} // namespace

std::string manPage()
{
    std::ostringstream page;
    // The empty third argument is the date field, which keeps the generated source the same from
    // one day to the next.
    page << ".TH KELDRA\\-CLI 1 \"\" \"keldra " << KELDRA_VERSION << "\" \"User Commands\"\n";
    page << ".SH NAME\n";
    page << "keldra\\-cli \\- resolve a roll of your own dice, and the exact odds of any attack\n";
    page << ".SH SYNOPSIS\n";
    // .B takes its own line for the bold command name; the arguments on the next line are filled
    // onto the same printed line. The .br between commands stops the next synopsis from running on
    // as well.
    page << ".B keldra\\-cli resolve\n";
    page << "\\fIRULE\\fR [\\fIname\\fR=\\fIvalue\\fR ...] \\fB\\-\\-dice\\fR \\fIA,D\\fR[\\fI,DA,DD\\fR] "
            "[\\fB\\-\\-draws\\fR \\fIX,Y,...\\fR] "
         << unitOptions << " [\\fB\\-\\-json\\fR]\n";
    page << ".br\n";
    page << ".B keldra\\-cli odds\n";
    page << "\\fIRULE\\fR [\\fIname\\fR=\\fIvalue\\fR ...] " << unitOptions << " [\\fB\\-\\-json\\fR]\n";
    page << ".br\n";
    page << ".B keldra\\-cli combine\n";
    page << "\\fIP S T F V\\fR\n";
    page << ".br\n";
    page << ".B keldra\\-cli verify\n";
    page << "\\fILOG\\fR [\\fB\\-\\-commitment\\fR \\fIHEX\\fR] [\\fB\\-\\-salt\\fR \\fITEXT\\fR | "
            "\\fB\\-\\-salt\\-file\\fR \\fIFILE\\fR]\n";
    page << ".br\n";
    page << ".B keldra\\-cli salt\n";
    page << "[\\fB\\-\\-hex\\fR]\n";
    page << ".SH DESCRIPTION\n";
    page << "A companion to the windowed program \\fBkeldra\\fR that shares its rules: a player who rolls "
            "real "
            "dice at the table gets the result of the roll, and a player weighing an attack gets its exact "
            "odds. The sections below are the \\fB\\-\\-help\\fR texts of the program and of each command.\n";
    page << ".SH OPTIONS\n";
    page << verbatim(helpText(""));
    for (const std::string_view command : commands) {
        page << ".SS " << command << "\n";
        page << verbatim(helpText(command));
    }
    page << ".SH EXAMPLES\n";
    // Through verbatim, the trailing backslashes and the double hyphens survive, so an example can
    // be pasted into a shell.
    page << verbatim(
        "keldra-cli resolve gunnery firepower=6 defense=4 range=5 unit-class=1 penetration=2 \\\n"
        "    armor=3 fc-radar=1 size=1 speed=3 --dice 5,2 --draws 1,3\n"
        "keldra-cli odds torpedo fired=4 long-lance=1 range=3 damage=5 --json\n"
        "keldra-cli combine 5 3 2 3 4\n"
        "keldra-cli salt\n"
        "keldra-cli verify game-by-mail.json \\\n"
        "    --commitment \"630d cd29 66c4 3366 9112 5448 bbb2 5b4f f412 a49c 732d b2c8 abc1 b858 1bd7 "
        "10dd\" \\\n"
        "    --salt \"walnut bridge circle lark quill oar blanket heron\"\n");
    page << rosterFileSection;
    page << ".SH EXIT STATUS\n";
    // .TP takes the next line as the tag and indents the text after it, which is why each status
    // needs its own line before its description.
    page << ".TP\n.B 0\non success.\n";
    page << ".TP\n.B 1\nwhen the output can't be written (a full disk, a closed standard output): a "
            "one\\-line message on standard error says so.\n";
    page << ".TP\n.B 2\non bad input: a one\\-line message on standard error names the bad name or value and "
            "the valid ones, and nothing else is printed.\n";
    page << ".TP\n.B 3\nfrom \\fBverify\\fR when the log does not check out: a roll disagrees, is missing, "
            "voided, or from outside the session among its rolls; the seed is not the one committed to; the "
            "salt is not one the salt dialog takes; the commitment or salt is not the one given with "
            "\\fB\\-\\-commitment\\fR or \\fB\\-\\-salt\\fR; or the log holds no roll of the session. It "
            "exits 2 "
            "when the file can't be read as the log of a revealed session.\n";
    return page.str();
}

} // namespace keldra::cli
