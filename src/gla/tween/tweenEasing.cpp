/*
 * Easing curves map the fraction t of one repetition to progress, most of them running from 0 at t
 * = 0 to 1 at t = 1. Back and elastic overshoot, and the shake is random. Curves of t alone are
 * wrapped by ofTime into the four-argument EasingFunction form; the shake functions use that form
 * directly. All of them sit in one table indexed by transition then ease, which getEasing reads
 * with a linear fallback.
 */
#include "gla/tween/tweenEasing.h"

#include "core/math/zRandom.h"

#include <cmath>

namespace tween {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = 2.0f * kPi;

// Back overshoot; in-out overshoots 1.525 times as far.
constexpr float kBackOvershoot = 0.75f;
// Gives 1.14375 for in-out.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Elastic: amplitude and phase; the period is four phases, and in-out
// stretches the phase by half again.
constexpr float kElasticAmplitude = 0.7f;
// With phase 0.2 the wave's period is 0.8; in-out uses phase 0.3, a period of 1.2.
constexpr float kElasticPhase = 0.2f;
constexpr float kElasticInOutStretch = 1.5f;

// Bounce out: four parabolas of the factor 7.5625 between the breaks
// 1, 2, 2.5 (of 2.75), centred on 1.5, 2.25 and 2.625 (of 2.75).
constexpr float kBounceFactor = 7.5625f;
// The span is the square root of the factor (2.75 squared is 7.5625), so the first parabola
// reaches exactly 1 at t = 1/2.75.
constexpr float kBounceSpan = 2.75f;

constexpr float kRandomMax = 32767.0f;

float linear(float t) { return t; }

float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
// Runs from 0 down to -1: relative tweens on it move away from the change.
float sineInOut(float t) { return 0.5f * (std::cos(kPi * t) - 1.0f); }

// Repeated multiplication; an exponent of 0 or less gives 1.
float power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

// Polynomial curves t^n: in, out, and in-out joined at t = 0.5 (the in-out
// factor is 2^(n-1)). Odd and even powers mirror differently.
template <int n>
float polyIn(float t) { return power(t, n); }
template <int n>
float polyOut(float t) {
    // Example: for n = 3 at t = 0, u = -1 and (-1)^3 + 1 = 0; for n = 2, 1 - (-1)^2 = 0. Both
    // reach 1 at t = 1.
    const float u = t - 1.0f;
    return n % 2 ? power(u, n) + 1.0f : 1.0f - power(u, n);
}
template <int n>
float polyInOut(float t) {
    // n = 5 gives 16, so the first half ends at 16 * 0.5^5 = 0.5, meeting the second half.
    const float factor = (float)(1 << (n - 1));
    if (t < 0.5f)
        return factor * power(t, n);
    const float u = t - 1.0f;
    return n % 2 ? factor * power(u, n) + 1.0f : 1.0f - factor * power(u, n);
}

// The formula alone would give 2^-10, about 0.001, at t = 0, so 0 is returned exactly.
float expoIn(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float expoOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float expoInOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    // u maps t onto [-1, 1]; at t = 0.5, u = 0 and the second branch gives 1 - 0.5 = 0.5.
    const float u = 2.0f * t - 1.0f;
    return u < 0.0f ? 0.5f * std::pow(2.0f, 10.0f * u) : 1.0f - 0.5f * std::pow(2.0f, -10.0f * u);
}

// Zero at u = phase, with a period of four phases.
float elasticWave(float u, float phase) { return std::sin((u - phase) * kTwoPi / (4.0f * phase)); }
float elasticIn(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    const float u = t - 1.0f;
    return -kElasticAmplitude * std::pow(2.0f, 10.0f * u) * elasticWave(u, kElasticPhase);
}
float elasticOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    return kElasticAmplitude * std::pow(2.0f, -10.0f * t) * elasticWave(t, kElasticPhase) + 1.0f;
}
float elasticInOut(float t) {
    if (t == 0.0f || t == 1.0f)
        return t;
    const float phase = kElasticInOutStretch * kElasticPhase;
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f)
        return -0.5f * kElasticAmplitude * std::pow(2.0f, 10.0f * u) * elasticWave(u, phase);
    return 0.5f * kElasticAmplitude * std::pow(2.0f, -10.0f * u) * elasticWave(u, phase) + 1.0f;
}

float circIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float circOut(float t) {
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float circInOut(float t) {
    // At t = 0.5, v = 1 and u = -1, so the second half starts at 0.5 * (0 + 1) = 0.5.
    const float v = 2.0f * t;
    if (v < 1.0f)
        return -0.5f * (std::sqrt(1.0f - v * v) - 1.0f);
    const float u = v - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

float bounceParabola(float t, float centre, float base) {
    // Each parabola meets 1 at both of its breaks. The second, centred at 1.5, has u = ±0.5/2.75
    // at t = 1/2.75 and 2/2.75, so 7.5625 * 0.25/7.5625 + 0.75 = 1.
    const float u = t - centre / kBounceSpan;
    return kBounceFactor * u * u + base;
}
float bounceOut(float t) {
    if (t < 1.0f / kBounceSpan)
        return kBounceFactor * t * t;
    if (t < 2.0f / kBounceSpan)
        return bounceParabola(t, 1.5f, 0.75f);
    if (t < 2.5f / kBounceSpan)
        return bounceParabola(t, 2.25f, 0.9375f);
    return bounceParabola(t, 2.625f, 0.984375f);
}
// Mirror of bounceOut, so the bounces come at the start.
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }
float bounceInOut(float t) {
    const float v = 2.0f * t;
    if (v < 1.0f)
        return 0.5f * (1.0f - bounceOut(1.0f - v));
    // At t = 0.5 this gives 0.5 * bounceOut(0) + 0.5 = 0.5, joining the first half.
    return 0.5f * bounceOut(v - 1.0f) + 0.5f;
}

// Dips below 0 while t < 0.75/1.75, about 0.43, then rises to 1.
float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float backOut(float t) {
    const float u = t - 1.0f;
    // Mirrors backIn: it goes above 1 for t past about 0.57 and settles at 1.
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}
float backInOut(float t) {
    const float v = 2.0f * t;
    if (v < 1.0f)
        return 0.5f * v * v * ((kBackInOutOvershoot + 1.0f) * v - kBackInOutOvershoot);
    const float u = v - 2.0f;
    return 0.5f * (u * u * ((kBackInOutOvershoot + 1.0f) * u + kBackInOutOvershoot) + 2.0f);
}

// A fresh value uniform in [-c, c] on every call.
float shakeAmplitude(float c) { return -c + 2.0f * c * (float)randomInt() / kRandomMax; }
// With c = 1, as tweens call it, the output lies within ±t of b. shakeOut keeps it within ±(1 -
// t), and in-out peaks at t = 0.5.
float shakeIn(float t, float b, float c, float) { return shakeAmplitude(c) * t + b; }
float shakeOut(float t, float b, float c, float) { return shakeAmplitude(c) * (1.0f - t) + b; }
float shakeInOut(float t, float b, float c, float) {
    const float x = shakeAmplitude(c);
    return t < 0.5f ? 2.0f * x * t + b : x * (2.0f - 2.0f * t) + b;
}

// The table's form of a curve of t alone.
template <float (*curve)(float)>
float ofTime(float t, float, float, float) { return curve(t); }

// Rows follow the Transition enum and columns the Ease enum, so the powers sit where that enum
// puts them: 5, 4, 2, then 3.
const EasingFunction kEasings[TRANSITION_COUNT][EASE_COUNT] = {
    {ofTime<linear>, ofTime<linear>, ofTime<linear>},
    {ofTime<sineIn>, ofTime<sineOut>, ofTime<sineInOut>},
    {ofTime<polyIn<5>>, ofTime<polyOut<5>>, ofTime<polyInOut<5>>},
    {ofTime<polyIn<4>>, ofTime<polyOut<4>>, ofTime<polyInOut<4>>},
    {ofTime<polyIn<2>>, ofTime<polyOut<2>>, ofTime<polyInOut<2>>},
    {ofTime<expoIn>, ofTime<expoOut>, ofTime<expoInOut>},
    {ofTime<elasticIn>, ofTime<elasticOut>, ofTime<elasticInOut>},
    {ofTime<polyIn<3>>, ofTime<polyOut<3>>, ofTime<polyInOut<3>>},
    {ofTime<circIn>, ofTime<circOut>, ofTime<circInOut>},
    {ofTime<bounceIn>, ofTime<bounceOut>, ofTime<bounceInOut>},
    {ofTime<backIn>, ofTime<backOut>, ofTime<backInOut>},
    {shakeIn, shakeOut, shakeInOut},
};

} // namespace

EasingFunction getEasing(int transition, int ease) {
    // Example: transition 12 or ease -1 gives the linear curve.
    if (transition < 0 || transition >= TRANSITION_COUNT || ease < 0 || ease >= EASE_COUNT)
        return kEasings[TRANSITION_LINEAR][EASE_IN];
    return kEasings[transition][ease];
}

} // namespace tween
