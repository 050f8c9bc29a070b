// SPDX-License-Identifier: MIT
#include "cli/DrawLog.h"

namespace keldra::cli {

std::string_view drawName(int bound)
{
    // The rules draw nothing else; "draw" keeps a message readable should that change.
    switch (bound) {
    case 5:
        return "chanceDie";
    case 3:
        return "missPick";
    default:
        return "draw";
    }
}

int DrawLog::uniform(int n)
{
    const int value = m_source.uniform(n);
    m_draws.push_back({ n, value });
    return value;
}

} // namespace keldra::cli
