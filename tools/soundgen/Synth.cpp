/*
 * Turns phases, times and random draws into sample values, then mixes, fades and levels whole
 * buffers of them. The oscillators and envelopes depend only on their arguments, while the noise
 * source and the two filters carry state from one sample to the next, so their calls must run in
 * sample order. Levelling measures the buffer again after each change, because rounding off peaks
 * also lowers the loudness.
 */
#include "soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is never 0, since the constructor replaces a zero seed and the shifts map nonzero
    // to nonzero; dividing by 2^31 gives a value below 2, hence the shift by 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

// Advances the same state as next(), so an added pick changes all later noise from this object; n
// must be above 0.
int Noise::pick(int n) {
    next();
    return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
}

namespace {

double wrap(double phase) {
    return phase - std::floor(phase);
}

// The correction that rounds off a jump of the waveform at phase 0.
double polyBlep(double t, double dt) {
    // Acts only within one step `dt` of the jump: at t = 0 it returns -1, which puts saw() at 0,
    // midway between its two ends.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

}  // namespace

double sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}

double triangle(double phase) {
    const double p = wrap(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double saw(double phase, double step) {
    const double p = wrap(phase);
    return 2.0 * p - 1.0 - polyBlep(p, step);
}

double square(double phase, double step) {
    const double p = wrap(phase);
    double v = p < 0.5 ? 1.0 : -1.0;
    v += polyBlep(p, step);
    // The falling edge sits at half a cycle, so the phase is shifted to bring it to 0 and the
    // correction is subtracted.
    v -= polyBlep(wrap(p + 0.5), step);
    return v;
}

double LowPass::run(double x, double hz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, kRate * 0.45) / kRate);
    y_ += a * (x - y_);
    return y_;
}

BandPass::BandPass(double hz, double q) {
    tune(hz, q);
}

void BandPass::tune(double hz, double q) {
    // Only the coefficients change here; the stored history stays, so a sweep can retune between
    // samples without restarting the filter.
    const double w = 2.0 * kPi * std::clamp(hz, 20.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
}

double BandPass::run(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    if (t < 0) return 0;
    auto before = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    // Release starts from the level reached at `hold`, even mid-attack: attack 0.1 and hold 0.05
    // release from 0.5.
    if (t < hold) return before(t);
    const double r = t - hold;
    if (r >= release) return 0;
    return before(hold) * (1.0 - r / release);
}

double strike(double t, double attack, double halfLife) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp2(-(t - attack) / halfLife);
}

void mixInto(Samples& into, const Samples& part, std::size_t at, double gain) {
    if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i)
        into[at + i] += static_cast<float>(part[i] * gain);
}

void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
    // Each fade is capped at the buffer's length, so on a very short sound the two overlap and
    // multiply.
    const std::size_t in = std::min(frames(inSeconds), s.size());
    const std::size_t out = std::min(frames(outSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
}

double loudness(const Samples& s) {
    const std::size_t window = frames(0.05);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    // A sound shorter than the window (2205 samples) is averaged over its own length; the inner
    // max avoids 0/0 when empty.
    return std::sqrt(best /
                     static_cast<double>(std::min(window, std::max<std::size_t>(s.size(), 1))));
}

double peak(const Samples& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void level(Samples& s, double targetRms, double ceiling) {
    for (int round = 0; round < 4; ++round) {
        const double now = loudness(s);
        if (now <= 0) return;
        const double gain = targetRms / now;
        for (float& v : s) v = static_cast<float>(v * gain);
        if (peak(s) <= ceiling) return;
        // Squeezes peaks under the ceiling, e.g. 1.8 becomes about 0.87 at ceiling 0.9; the next
        // round makes up the lost loudness, though four rounds may still end below the target.
        for (float& v : s) v = static_cast<float>(ceiling * std::tanh(v / ceiling));
    }
    const double p = peak(s);
    if (p > ceiling)
        for (float& v : s) v = static_cast<float>(v * ceiling / p);
}

}  // namespace soundgen
