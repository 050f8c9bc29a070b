// SPDX-License-Identifier: MIT
#pragma once

namespace keldra::assetgen {

// A second-order filter section with the coefficient formulas of Robert Bristow-Johnson's
// "Audio EQ Cookbook". Coefficients can be replaced while it runs, which is how the sweeps glide.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass };

    Biquad(Shape, double sampleRate, double hz, double q);

    void retune(double hz, double q);
    double process(double input);

private:
    Shape m_shape;
    double m_sampleRate;
    double m_b0 = 1.0;
    double m_b1 = 0.0;
    double m_b2 = 0.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    // Transposed direct form II: two state values, and well behaved while coefficients change.
    double m_state1 = 0.0;
    double m_state2 = 0.0;
};

} // namespace keldra::assetgen
