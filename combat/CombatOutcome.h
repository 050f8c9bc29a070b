// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <variant>

namespace keldra {

// Starts a sound once from its beginning, then blocks for the pause.
struct Cue {
    SoundId sound {};
    int pauseMs = 0;
    bool operator==(const Cue&) const = default;
};

struct ShowHits {
    int hits = 0;
    bool operator==(const ShowHits&) const = default;
};

struct ShowLevel {
    int level = 0;
    bool operator==(const ShowLevel&) const = default;
};

struct ShowTarget {
    ImageId picture {};
    bool operator==(const ShowTarget&) const = default;
};

enum class Detection { NotDetected, Detected };

struct ShowDetection {
    Detection detection = Detection::NotDetected;
    bool operator==(const ShowDetection&) const = default;
};

using OutcomeStep = std::variant<Cue, ShowHits, ShowLevel, ShowTarget, ShowDetection>;

// The steps of one outcome, held inline: a rule resolves without touching the heap. The longest
// outcome (six torpedoes, six duds) has fifteen steps.
class OutcomeSteps {
public:
    static constexpr std::size_t capacity = 16;

    OutcomeSteps() = default;
    OutcomeSteps(std::initializer_list<OutcomeStep> steps)
    {
        for (const auto& step : steps)
            push_back(step);
    }

    void push_back(const OutcomeStep& step)
    {
        assert(m_size < capacity);
        m_steps[m_size++] = step;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const OutcomeStep& operator[](std::size_t index) const { return m_steps[index]; }
    const OutcomeStep* begin() const { return m_steps.data(); }
    const OutcomeStep* end() const { return m_steps.data() + m_size; }

    bool operator==(const OutcomeSteps& other) const
    {
        if (m_size != other.m_size)
            return false;
        for (std::size_t i = 0; i < m_size; ++i) {
            if (!(m_steps[i] == other.m_steps[i]))
                return false;
        }
        return true;
    }

private:
    std::array<OutcomeStep, capacity> m_steps {};
    std::size_t m_size = 0;
};

// Appends `count` copies of one cue: the hit sounds of a damage level, a launch per torpedo.
inline void appendCues(OutcomeSteps& steps, const Cue& cue, int count)
{
    assert(count >= 0);
    for (int i = 0; i < count; ++i)
        steps.push_back(cue);
}

// What one rule decides for one press. `hits` is present only for torpedo and air-to-surface
// combat, `detected` only for anti-submarine combat.
struct CombatOutcome {
    int level = 0;
    std::optional<int> hits;
    std::optional<Detection> detected;
    OutcomeSteps steps;

    bool operator==(const CombatOutcome&) const = default;
};

} // namespace keldra
