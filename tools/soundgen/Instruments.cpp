/*
 * Renders single notes and drum hits, each into its own buffer sized for the hold plus any ring or
 * release. The voices share one pattern: for each sample they work out the time, an envelope and
 * an oscillator or noise value, often passed through a filter. Filters, noise and phase live in
 * local variables, so calls don't affect one another and the same arguments give the same samples.
 * Oscillator helpers such as sine and saw take their phase in cycles, while std::sin needs
 * radians.
 */
#include "soundgen/Instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Samples bell(double hz, double seconds, double halfLife, double brightness, double ratio) {
    // After six half-lives a halving decay is down to 1/64, so the cut is hardly heard. A hold of
    // 0.1 s with a half-life of 0.25 s gives 1.6 s.
    const double ring = seconds + halfLife * 6.0;
    Samples out(frames(ring));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = strike(t, 0.002, halfLife);
        // The modulation dies away 2.5 times as fast as the loudness, so the note starts bright
        // and rings on as nearly a pure sine.
        const double index = brightness * 2.5 * strike(t, 0.001, halfLife * 0.4);
        const double mod = std::sin(2.0 * kPi * hz * ratio * t);
        out[i] = static_cast<float>(env * std::sin(2.0 * kPi * hz * t + index * mod));
    }
    return out;
}

Samples pluck(double hz, double seconds, std::uint32_t seed, double damping) {
    // The delay line holds one cycle, so its length sets the pitch, rounded down to whole samples.
    // The minimum of 2 keeps the neighbour averaged below a different cell, however high the note.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
    std::vector<double> line(period);
    Noise noise(seed);
    for (auto& v : line) v = noise.next();
    const double ring = seconds + 0.6;
    Samples out(frames(ring));
    std::size_t at = 0;
    LowPass tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (at + 1) % period;
        const double v = line[at];
        // Averaging neighbours dulls the high partials on each pass round the line, and damping
        // below 1 makes the whole fade. The old value was saved in v first, since this line
        // overwrites it.
        line[at] = damping * 0.5 * (line[at] + line[next]);
        at = next;
        const double t = static_cast<double>(i) / kRate;
        const double release = t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / 0.6);
        out[i] = static_cast<float>(tone.run(v, 5000) * release);
    }
    return out;
}

Samples pad(double hz, double seconds, double cutoffHz, double attack, double release) {
    Samples out(frames(seconds + release));
    LowPass filter;
    // The 0.3 percent detuning each way makes the two saws beat slowly: at 440 Hz they run at
    // 438.68 and 441.32, about 2.6 beats a second.
    const double a = hz * 0.997, b = hz * 1.003;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = adsr(t, attack, 0.2, 0.8, seconds, release);
        // The 0.3 offset keeps the two saws from starting in step, which would stack their jumps
        // on the first cycles.
        const double v = 0.5 * (saw(a * t, a / kRate) + saw(b * t + 0.3, b / kRate));
        // The filter opens with the envelope, from 60 percent of the cutoff at silence to all of
        // it at full level: 2100 to 3500 Hz for a cutoff of 3500.
        out[i] = static_cast<float>(filter.run(v, cutoffHz * (0.6 + 0.4 * env)) * env);
    }
    return out;
}

Samples lead(double hz, double seconds, bool squareWave, double cutoffHz) {
    // The extra 0.08 s must match the release passed to adsr below, or the note is cut off or
    // trails silence.
    Samples out(frames(seconds + 0.08));
    LowPass filter;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The vibrato grows in over the first quarter second and then bends the pitch by 0.4
        // percent each way, so short notes stay nearly straight.
        const double vibrato = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, t * 4);
        const double f = hz * vibrato;
        phase += f / kRate;
        const double v = squareWave ? 0.6 * square(phase, f / kRate) : triangle(phase);
        const double env = adsr(t, 0.01, 0.08, 0.7, seconds, 0.08);
        out[i] = static_cast<float>(filter.run(v, cutoffHz) * env);
    }
    return out;
}

Samples bass(double hz, double seconds, double cutoffHz, double release) {
    Samples out(frames(seconds + release));
    LowPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = adsr(t, 0.005, 0.1, 0.75, seconds, release);
        // The sine has the saw's own pitch and keeps the fundamental strong while the filter is
        // partly closed.
        const double v = 0.6 * saw(hz * t, hz / kRate) + 0.7 * sine(hz * t);
        out[i] = static_cast<float>(filter.run(v, cutoffHz * (0.5 + 0.5 * env)) * env);
    }
    return out;
}

Samples glide(double fromHz, double toHz, double seconds, double halfLife, bool squareWave) {
    Samples out(frames(seconds));
    LowPass filter;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        // Moves by equal ratios, so both ends must be above zero. Halfway from 900 to 280 Hz it is
        // near 502, not the 590 of a straight line.
        const double f = fromHz * std::pow(toHz / fromHz, u);
        phase += f / kRate;
        const double t = static_cast<double>(i) / kRate;
        const double v = squareWave ? 0.5 * square(phase, f / kRate) : sine(phase);
        out[i] = static_cast<float>(filter.run(v, 6000) * strike(t, 0.002, halfLife));
    }
    return out;
}

Samples swish(double fromHz, double toHz, double seconds, double q, double attack,
              std::uint32_t seed) {
    Samples out(frames(seconds));
    Noise noise(seed);
    BandPass band(fromHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        if (i % 32 == 0) band.tune(fromHz * std::pow(toHz / fromHz, u), q);
        // Rises until u reaches attack, then falls towards 0 at the end. It is squared below, so
        // halfway up the rise the level is a quarter.
        const double env = u < attack ? u / attack : (1.0 - u) / (1.0 - attack);
        out[i] = static_cast<float>(band.run(noise.next()) * env * env * 3.0);
    }
    return out;
}

Samples kick(double gain) {
    Samples out(frames(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Drops from 155 Hz towards 45; after 0.1 s it is already near 50. The fast fall makes the
        // thump.
        const double f = 45.0 + 110.0 * std::exp(-t * 30.0);
        phase += f / kRate;
        out[i] = static_cast<float>(gain * sine(phase) * strike(t, 0.001, 0.06));
    }
    return out;
}

Samples snare(std::uint32_t seed) {
    Samples out(frames(0.22));
    Noise noise(seed);
    BandPass band(3000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = 0.5 * sine(190.0 * t) * strike(t, 0.001, 0.02);
        const double rattle = band.run(noise.next()) * strike(t, 0.001, 0.04);
        out[i] = static_cast<float>(body + 1.2 * rattle);
    }
    return out;
}

Samples hat(std::uint32_t seed, double seconds) {
    // The buffer is three times the given length and the half-life 0.3 times it, so ten half-lives
    // pass before the cut.
    Samples out(frames(seconds * 3));
    Noise noise(seed);
    BandPass band(8000, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(band.run(noise.next()) * strike(t, 0.0005, seconds * 0.3));
    }
    return out;
}

Samples tick(double hz, std::uint32_t seed) {
    Samples out(frames(0.06));
    Noise noise(seed);
    BandPass band(hz, 8.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Only the first 2 ms are noise; after that the narrow filter rings on by itself around
        // hz, which gives the woody knock.
        const double excite = t < 0.002 ? noise.next() : 0.0;
        out[i] = static_cast<float>(band.run(excite * 6.0) * strike(t, 0.0003, 0.012) +
                                    0.3 * sine(hz * t) * strike(t, 0.0005, 0.006));
    }
    return out;
}

Samples tom(double hz) {
    Samples out(frames(0.35));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Starts half as high again and settles at hz: 210 Hz falling to 140 for a tom at 140.
        const double f = hz * (1.0 + 0.5 * std::exp(-t * 25.0));
        phase += f / kRate;
        out[i] = static_cast<float>(sine(phase) * strike(t, 0.001, 0.08));
    }
    return out;
}

}  // namespace soundgen
