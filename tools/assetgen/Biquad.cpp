// SPDX-License-Identifier: MIT
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keldra::assetgen {

// Filters a signal one sample at a time. retune turns a corner frequency and q into five
// coefficients, and process applies them together with two values remembered from earlier samples.
// retune leaves those two alone, so a running filter can change its corner without starting over.
Biquad::Biquad(Shape shape, double sampleRate, double hz, double q)
    : m_shape(shape)
    , m_sampleRate(sampleRate)
{
    retune(hz, q);
}

void Biquad::retune(double hz, double q)
{
    // Keep the corner below Nyquist, where the formulas stop making sense.
    const double corner = std::clamp(hz, 10.0, m_sampleRate * 0.45);
    const double omega = 2.0 * std::numbers::pi * corner / m_sampleRate;
    const double cosine = std::cos(omega);
    // q divides here, so it must not be zero.
    const double alpha = std::sin(omega) / (2.0 * q);

    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    switch (m_shape) {
    case Shape::LowPass:
        b0 = (1.0 - cosine) / 2.0;
        b1 = 1.0 - cosine;
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosine;
        a2 = 1.0 - alpha;
        break;
    case Shape::HighPass:
        b0 = (1.0 + cosine) / 2.0;
        b1 = -(1.0 + cosine);
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosine;
        a2 = 1.0 - alpha;
        break;
    case Shape::BandPass: // constant 0 dB peak gain
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosine;
        a2 = 1.0 - alpha;
        break;
    }
    // Dividing by a0 once saves process a division per sample. A low-pass at a quarter of the
    // sample rate with q 0.5 has alpha 1 and a0 2, which gives b0 0.25, b1 0.5 and b2 0.25.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

double Biquad::process(double input)
{
    const double output = m_b0 * input + m_state1;
    // Needs the previous sample's m_state2, so it has to come before the line that replaces it.
    m_state1 = m_b1 * input - m_a1 * output + m_state2;
    m_state2 = m_b2 * input - m_a2 * output;
    return output;
}

} // namespace keldra::assetgen
