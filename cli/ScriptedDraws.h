// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/RandomSource.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace keldra::cli {

// The rule's own draws as a player rolled them at the table (chanceDie 1..6, missPick 1..4), handed
// out in order. Throws UsageError when the rule asks for a draw that wasn't given or that doesn't
// fit the kind of draw it is; extra draws are left unused.
class ScriptedDraws final : public RandomSource {
public:
    explicit ScriptedDraws(std::vector<int> faces)
        : m_faces(std::move(faces))
    {
    }

    // Reads --draws "4,2"; only that the items are numbers, since their kind shows only when drawn.
    static ScriptedDraws parse(std::string_view text);

    int uniform(int n) override;
    std::size_t used() const { return m_next; }

private:
    std::vector<int> m_faces;
    std::size_t m_next = 0;
};

} // namespace keldra::cli
