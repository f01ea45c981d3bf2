/*
 * Handles the samples in which the pulse rises or the phase wraps, looping because one step can
 * cross both edges. Each jump is split with R: this sample's y takes R(u), and the next sample's
 * pending takes R(1-u) through carry.
 */
#include "engine/OscCore.h"

namespace
{
// Integrated correction polynomial R(u) = u^3 - u^4 / 2.
float correction(float u)
{
    const float u2 = u * u;
    return u2 * u - (u2 * 0.5f) * u2;
}
} // namespace

float OscCore::tickAcrossEdges(float p, float dt, float pw)
{
    const float s = shape.load(std::memory_order_relaxed);
    const double pwWide = static_cast<double>(pw);
    float y = pending;
    float carry = 0.0f;
    float h = 0.0f;

    for (;;)
    {
        if (high == 0)
        {
            if (pw > p)
            {
                h = 0.0f;
                break;
            }
            // The pulse rises inside this sample.
            high = 1;
            // u is how far past the rise the phase has moved, measured against the step with the
            // pulse width's own change included: with pw steady, p 0.55, pw 0.5 and dt 0.1 give u
            // 0.5.
            const float u =
                static_cast<float>((static_cast<double>(p) - pwWide) /
                                   (static_cast<double>(lastPulseWidth) - pwWide + static_cast<double>(dt)));
            // The rise has height s, the pulse share of the mix.
            y += s * correction(u);
            carry -= s * correction(1.0f - u);
        }

        if (p < 1.0f)
        {
            wrapped = false;
            h = 1.0f;
            break;
        }

        // The phase wraps; a very narrow pulse can rise again in the same sample.
        wrapped = true;
        high = 0;
        p -= 1.0f;
        const float u = p / dt;
        // The wrap drops the output by a full 1, from (1-s) + s to 0.
        y -= correction(u);
        carry += correction(1.0f - u);
    }

    lastPulseWidth = pw;
    pending = (1.0f - s) * p + s * h + carry;
    phase = p;
    return 2.0f * y - 1.0f;
}

void OscCore::reset()
{
    phase = 0.0f;
    pending = 0.0f;
    lastPulseWidth = 0.5f;
    high = 0;
    wrapped = false;
}
