/*
 * Maps easing names to curve functions from time progress to value progress. Most curves come in
 * threes: an in curve, an out curve that is the same shape turned around, 1 - in(1 - t), and an
 * in-out curve that joins a half-size version of both at t = 0.5. One table pairs the names with
 * the functions, and both findEase and easeNames read it. easeOrLinear builds on findEase and
 * falls back to the linear curve, so its result can be called without a null check.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "platform/core/Trace.h"

namespace plat {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // about 10% overshoot

double linear(double t) {
    return t;
}

double inQuad(double t) {
    return t * t;
}
// Expanded form of 1 - (1 - t)^2: t = 0.5 gives 0.75.
double outQuad(double t) {
    return t * (2 - t);
}
// Both branches give 0.5 at t = 0.5, so the curve has no jump there; the other in-out curves keep
// the same rule.
double inOutQuad(double t) {
    return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}

double inCubic(double t) {
    return t * t * t;
}
double outCubic(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double inOutCubic(double t) {
    if (t < 0.5) return 4 * t * t * t;
    // u runs from -1 to 0 over the second half: t = 0.5 gives -1 / 2 + 1 = 0.5.
    double u = 2 * t - 2;
    return u * u * u / 2 + 1;
}

double inQuart(double t) {
    return t * t * t * t;
}
double outQuart(double t) {
    double u = t - 1;
    // An even power of the negative u is positive, so it is subtracted; the cubic and quintic
    // versions add theirs.
    return 1 - u * u * u * u;
}
double inOutQuart(double t) {
    if (t < 0.5) return 8 * t * t * t * t;
    double u = t - 1;
    return 1 - 8 * u * u * u * u;
}

double inQuint(double t) {
    return t * t * t * t * t;
}
double outQuint(double t) {
    double u = t - 1;
    return 1 + u * u * u * u * u;
}
double inOutQuint(double t) {
    // The factor 16 brings 0.5^5 up to 0.5 at the join, as 8 does for the quartic and 4 for the
    // cubic.
    if (t < 0.5) return 16 * t * t * t * t * t;
    double u = t - 1;
    return 1 + 16 * u * u * u * u * u;
}

double inSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double outSine(double t) {
    return std::sin(t * kPi / 2);
}
double inOutSine(double t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

double inExpo(double t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
    // outExpo does the same for its end.
    return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double outExpo(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (t < 0.5) return std::pow(2, 20 * t - 10) / 2;
    return (2 - std::pow(2, -20 * t + 10)) / 2;
}

// A quarter circle. Progress must stay within -1..1, or the square root has a negative argument
// and gives NaN.
double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double outCirc(double t) {
    double u = t - 1;
    return std::sqrt(1 - u * u);
}
double inOutCirc(double t) {
    if (t < 0.5) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    double u = 2 * t - 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

// Negative until t reaches kBack / (kBack + 1), about 0.63, which is the pull backwards before the
// move.
double inBack(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double outBack(double t) {
    double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double inOutBack(double t) {
    // Each half is drawn at half height, which would also shrink the overshoot; the larger factor,
    // about 2.59, brings it back to about 10%.
    constexpr double s = kBack * 1.525;
    if (t < 0.5) {
        double u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
    }
    double u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// Amplitude 1, period 0.3 of the duration (0.45 for in-out).
double inElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // s is a quarter period, so at u = 0 the sine is at -1 and the curve arrives at 1 on a peak of
    // the wave.
    constexpr double p = 0.3, s = p / 4;
    double u = t - 1;
    return -std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}
double outElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double p = 0.3, s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double inOutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double p = 0.45, s = p / 4;
    // u runs from -1 to 1; on both sides of u = 0 the formulas meet at 0.5.
    double u = 2 * t - 1;
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / p);
    return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}

// Four parabolas with the same k, which is d squared, so the first reaches 1 at t = 1 / d. Each
// later arc shifts t to its own middle and dips less: to 0.75, 0.9375 and 0.984375, then back up
// to 1.
double outBounce(double t) {
    constexpr double k = 7.5625, d = 2.75;
    if (t >= 1) return 1;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}
double inOutBounce(double t) {
    if (t < 0.5) return inBounce(2 * t) / 2;
    return outBounce(2 * t - 1) / 2 + 0.5;
}

// Built on first use and kept, so references into it stay valid. Its order is also the order of
// easeNames().
const std::vector<std::pair<std::string, EaseFn>>& table() {
    static const std::vector<std::pair<std::string, EaseFn>> t = {
        {"linear", linear},
        {"easeInQuad", inQuad},
        {"easeOutQuad", outQuad},
        {"easeInOutQuad", inOutQuad},
        {"easeInCubic", inCubic},
        {"easeOutCubic", outCubic},
        {"easeInOutCubic", inOutCubic},
        {"easeInQuart", inQuart},
        {"easeOutQuart", outQuart},
        {"easeInOutQuart", inOutQuart},
        {"easeInQuint", inQuint},
        {"easeOutQuint", outQuint},
        {"easeInOutQuint", inOutQuint},
        {"easeInSine", inSine},
        {"easeOutSine", outSine},
        {"easeInOutSine", inOutSine},
        {"easeInExpo", inExpo},
        {"easeOutExpo", outExpo},
        {"easeInOutExpo", inOutExpo},
        {"easeInCirc", inCirc},
        {"easeOutCirc", outCirc},
        {"easeInOutCirc", inOutCirc},
        {"easeInBack", inBack},
        {"easeOutBack", outBack},
        {"easeInOutBack", inOutBack},
        {"easeInElastic", inElastic},
        {"easeOutElastic", outElastic},
        {"easeInOutElastic", inOutElastic},
        {"easeInBounce", inBounce},
        {"easeOutBounce", outBounce},
        {"easeInOutBounce", inOutBounce},
    };
    return t;
}

}  // namespace

EaseFn findEase(std::string_view name) {
    for (const auto& [n, f] : table()) {
        if (n == name) return f;
    }
    return nullptr;
}

EaseFn easeOrLinear(std::string_view name) {
    if (EaseFn f = findEase(name)) return f;
    // The transparent comparison lets find() take the string_view without building a string; one
    // is made only for a name not yet reported.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        trace("Tween: unknown easing \"" + std::string(name) + "\", using linear");
    }
    return linear;
}

const std::vector<std::string>& easeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& entry : table()) v.push_back(entry.first);
        return v;
    }();
    return names;
}

}  // namespace plat
