#include "engine/OscCore.h"

namespace
{
// Integrated correction polynomial R(u) = u^3 - u^4 / 2.
float correction(float u)
{
    const float u2 = u * u;
    return u2 * u - (u2 * 0.5f) * u2;
}

// Limits to 0..1; a NaN gives 0.
double clampUnit(double x)
{
    return x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
}
} // namespace

float OscCore::tick(float dt, float pulseWidth, bool resetPhase)
{
    if (resetPhase)
        phase = 0.0f;

    const float s = shape.load(std::memory_order_relaxed);
    float p = phase + dt;
    const double pw = clampUnit(static_cast<double>(pulseWidth));
    float y = pending;
    float carry = 0.0f;
    float h = 0.0f;

    for (;;)
    {
        if (high == 0)
        {
            if (pw > static_cast<double>(p))
            {
                h = 0.0f;
                break;
            }
            // The pulse rises inside this sample.
            high = 1;
            const float u =
                static_cast<float>((static_cast<double>(p) - pw) /
                                   (static_cast<double>(lastPulseWidth) - pw + static_cast<double>(dt)));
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
        y -= correction(u);
        carry += correction(1.0f - u);
    }

    lastPulseWidth = static_cast<float>(pw);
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
