// The sound generator's building blocks: mono samples at one rate, oscillators, noise from a
// fixed seed, envelopes and simple filters. Everything is plain arithmetic on doubles, so the
// same program writes the same samples on every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

std::size_t frames(double seconds);
double noteHz(int midi);

// Noise of a fixed seed: the same sequence every run (xorshift32), uniform in [-1, 1).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next();
    // Uniform integer in [0, n).
    int pick(int n);

  private:
    std::uint32_t state_;
};

// Oscillator shapes of a phase in cycles; saw and square are band-limited by polyBLEP.
double sine(double phase);
double triangle(double phase);
double saw(double phase, double step);
double square(double phase, double step);

// One-pole low-pass; `hz` may change per sample.
class LowPass {
  public:
    double run(double x, double hz);

  private:
    double y_ = 0;
};

// A resonant band-pass (biquad, constant peak gain).
class BandPass {
  public:
    BandPass(double hz, double q);
    void tune(double hz, double q);
    double run(double x);

  private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, decay to sustain, release after `hold` seconds; 0 past the release.
double adsr(double t, double attack, double decay, double sustain, double hold, double release);
// A struck sound: a short linear attack and an exponential fall with `halfLife` seconds.
double strike(double t, double attack, double halfLife);

// Adds `part` into `into` from sample `at`, growing `into` when needed.
void mixInto(Samples& into, const Samples& part, std::size_t at, double gain = 1.0);
// Smooth fades at both ends, so a file starts and stops at zero.
void fadeEdges(Samples& s, double inSeconds, double outSeconds);

// The loudness measure of the generator: the RMS of the loudest 50 ms window.
double loudness(const Samples& s);
double peak(const Samples& s);
// Scales to the loudness `targetRms`; peaks above `ceiling` are rounded off softly first.
void level(Samples& s, double targetRms, double ceiling);

}  // namespace soundgen
