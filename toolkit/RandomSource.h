// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

// Uniform integers, the only source of chance in the program. Rules take it as a parameter so that
// tests can choose every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer from 0 to n inclusive; n >= 0.
    virtual int uniform(int n) = 0;
};

} // namespace keldra
