// SPDX-License-Identifier: MIT
#include "cli/ScriptedDraws.h"

#include "cli/DrawLog.h"
#include "cli/NumberList.h"
#include "cli/UsageError.h"

#include <string>

namespace keldra::cli {

// Plays back the player's draws in place of a random source. parse takes any whole numbers; each
// call of uniform then checks the next one against the bound asked for.
ScriptedDraws ScriptedDraws::parse(std::string_view text)
{
    return ScriptedDraws(parseNumberList(text, "--draws", "chanceDie 1..6, missPick 1..4"));
}

int ScriptedDraws::uniform(int n)
{
    const std::string number = std::to_string(m_next + 1);
    const std::string kind(drawName(n));
    // uniform(n) returns 0..n, so a face runs to n + 1: for a bound of 3, face 4 returns 3.
    const std::string valid = "1.." + std::to_string(n + 1);
    if (m_next == m_faces.size()) {
        throw UsageError("--draws: draw " + number + ", a " + kind + " (" + valid + "), is missing; "
            + std::to_string(m_faces.size()) + " given");
    }
    const int face = m_faces[m_next];
    if (face < 1 || face > n + 1) {
        throw UsageError("--draws: draw " + number + " is a " + kind + ", " + std::to_string(face)
            + " is not valid; valid: " + valid);
    }
    // Moves on only after the checks, so used() counts accepted draws alone.
    ++m_next;
    return face - 1;
}

} // namespace keldra::cli
