/*
 * Builds short sound clips by layering synthesised voices. A clip function starts from silence or
 * from its longest voice, mixes further layers in at given start times, and returns raw samples
 * whose loudness is not yet settled. The table pairs each function with an id and a description,
 * and renderEffect calls the function, then trims, fades and levels the result. Noise seeds are
 * fixed numbers, so a clip comes out the same on each run, and gains inside a clip matter only
 * relative to one another.
 */
#include "soundgen/Effects.h"

#include <cmath>

#include "soundgen/Instruments.h"

namespace soundgen {

namespace {

Samples silence(double seconds) {
    return Samples(frames(seconds), 0.0f);
}

// Takes the start in seconds, so recipes never deal in sample counts; gain scales the added part,
// not what is already there.
void at(Samples& into, double seconds, const Samples& part, double gain = 1.0) {
    mixInto(into, part, frames(seconds), gain);
}

Samples buttonPress() {
    Samples s = silence(0.06);
    at(s, 0, glide(1900, 1500, 0.05, 0.008, false));
    at(s, 0, tick(4200, 11), 0.5);
    return s;
}

Samples dialogNo() {
    Samples s = silence(0.16);
    at(s, 0, glide(720, 700, 0.07, 0.02, false));
    at(s, 0.07, glide(540, 520, 0.08, 0.025, false));
    return s;
}

Samples cardFlick() {
    // The swish is the canvas here: it lasts 0.09 s, and the 0.06 s tick fits inside it.
    Samples s = swish(1800, 6500, 0.09, 1.5, 0.2, 21);
    at(s, 0, tick(5200, 22), 0.3);
    return s;
}

Samples cardLanding() {
    Samples s = glide(170, 100, 0.14, 0.025, false);
    at(s, 0, tick(1300, 31), 1.2);
    at(s, 0.002, swish(900, 500, 0.05, 1.0, 0.05, 32), 0.6);
    return s;
}

Samples startTap() {
    Samples s = silence(0.9);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) at(s, 0.075 * i, bell(noteHz(notes[i]), 0.05, 0.12, 0.6), 0.5);
    return s;
}

Samples skillRaised() {
    Samples s = silence(0.75);
    Samples rise(frames(0.6));
    double phase = 0;
    for (std::size_t i = 0; i < rise.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(rise.size());
        // Sweeps two octaves evenly by ear: 400 Hz at u = 0, 800 at 0.5, approaching 1600 at the
        // end. Because the pitch moves, phase is summed step by step; multiplying f by the time
        // would give the wrong pitch.
        const double f = 400.0 * std::pow(4.0, u);
        phase += f / kRate;
        // Multiplying u by 0.6 turns the fraction back into seconds, so the 18 is in Hz. The
        // result swings between 0.5 and 1. Change the 0.6 together with the length of rise.
        const double tremolo = 0.75 + 0.25 * std::sin(2.0 * kPi * 18.0 * u * 0.6);
        rise[i] = static_cast<float>(triangle(phase) * tremolo * std::sin(kPi * u));
    }
    at(s, 0, rise, 0.7);
    at(s, 0.45, bell(noteHz(96), 0.05, 0.08, 0.4), 0.4);
    return s;
}

Samples coins() {
    Samples s = silence(0.45);
    at(s, 0, bell(2637, 0.02, 0.06, 0.9, 1.41), 0.5);
    at(s, 0.06, bell(3520, 0.02, 0.07, 0.9, 1.41), 0.45);
    at(s, 0, tick(6000, 41), 0.3);
    return s;
}

Samples pageTurn() {
    Samples s = swish(700, 3200, 0.16, 0.9, 0.6, 51);
    at(s, 0.12, swish(3000, 1400, 0.16, 0.9, 0.2, 52), 0.8);
    return s;
}

Samples resultChime() {
    Samples s = silence(1.4);
    for (int n : {72, 76, 79, 84}) at(s, 0, bell(noteHz(n), 0.1, 0.25, 0.5), 0.25);
    return s;
}

Samples winFanfare() {
    Samples s = silence(1.8);
    const int run[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    // The last run note starts at 0.33 s and lasts 0.09 + 0.05 s, ending at 0.47, just after the
    // chord enters at 0.46, so no gap opens between them.
    for (int i = 0; i < 4; ++i) at(s, 0.11 * i, pad(noteHz(run[i]), 0.09, 3500, 0.01, 0.05), 0.5);
    for (int n : {72, 76, 79, 84}) at(s, 0.46, pad(noteHz(n), 0.8, 3000, 0.02, 0.45), 0.3);
    at(s, 0.46, bell(noteHz(96), 0.1, 0.2, 0.3), 0.2);
    return s;
}

Samples loss() {
    Samples s = silence(1.6);
    const int fall[] = {67, 66, 65};  // G4 F#4 F4
    // Each lead lasts 0.24 s plus its own 0.08 s release, a little over the 0.3 s spacing, so the
    // notes join.
    for (int i = 0; i < 3; ++i) at(s, 0.3 * i, lead(noteHz(fall[i]), 0.24, false, 1800), 0.6);
    at(s, 0.9, glide(noteHz(64), noteHz(60), 0.65, 0.4, false), 0.6);
    return s;
}

Samples raiseOffered() {
    Samples s = silence(0.5);
    at(s, 0, bell(noteHz(88), 0.05, 0.08, 0.5), 0.5);
    at(s, 0.1, bell(noteHz(95), 0.05, 0.1, 0.5), 0.5);
    return s;
}

Samples countTick() {
    return tick(2500, 61);
}

Samples skipSwoosh() {
    return swish(4200, 600, 0.22, 1.2, 0.15, 71);
}

Samples wrongBuzz() {
    Samples s = silence(0.4);
    for (int i = 0; i < 2; ++i) {
        Samples buzz(frames(0.14));
        // Declared inside the loop so that the second buzz starts from a fresh filter and matches
        // the first exactly.
        LowPass filter;
        for (std::size_t k = 0; k < buzz.size(); ++k) {
            const double t = static_cast<double>(k) / kRate;
            // The 0.12 s hold and 0.02 s release add up to the 0.14 s buffer, so the buzz closes
            // before its samples run out. The second one starts at 0.19 s, leaving 0.05 s of quiet
            // between them.
            buzz[k] = static_cast<float>(filter.run(square(180.0 * t, 180.0 / kRate), 1400) *
                                         adsr(t, 0.005, 0.02, 0.8, 0.12, 0.02));
        }
        at(s, 0.19 * i, buzz, 0.8);
    }
    return s;
}

Samples crowdCheer() {
    Samples s = silence(1.8);
    // Draws two numbers per voice, centre first and then rate. Adding or reordering draws changes
    // every voice after that point. A draw of 0 gives 1500 Hz and 5.5 swells a second.
    Noise choose(81);
    for (int v = 0; v < 12; ++v) {
        const double centre = 500.0 + 2000.0 * (choose.next() * 0.5 + 0.5);
        const double rate = 3.0 + 5.0 * (choose.next() * 0.5 + 0.5);
        Samples voice(frames(1.7));
        Noise noise(100 + v);
        BandPass band(centre, 4.0);
        for (std::size_t k = 0; k < voice.size(); ++k) {
            const double u = static_cast<double>(k) / static_cast<double>(voice.size());
            const double t = static_cast<double>(k) / kRate;
            const double swell = std::sin(kPi * u) * (0.6 + 0.4 * std::sin(2.0 * kPi * rate * t));
            // Retuning every 64 samples saves work, and the drift is slow enough to allow it. The
            // centre wanders by 15 percent, so 1000 Hz moves between 850 and 1150; adding v shifts
            // each voice's wobble so that they don't move together.
            if (k % 64 == 0)
                band.tune(centre * (1.0 + 0.15 * std::sin(2.0 * kPi * 1.3 * t + v)), 4.0);
            voice[k] = static_cast<float>(band.run(noise.next()) * swell);
        }
        at(s, 0.02 * v, voice, 0.5);
    }
    return s;
}

Samples softTap() {
    Samples s = glide(950, 850, 0.045, 0.01, false);
    at(s, 0, tick(2000, 91), 0.3);
    return s;
}

Samples bubblePop() {
    return glide(900, 280, 0.1, 0.03, false);
}

Samples sparkle() {
    Samples s = silence(0.8);
    Noise choose(101);
    for (int i = 0; i < 10; ++i) {
        // A draw of 0 gives 4000 Hz; the fixed seed keeps the same ten pitches on each run.
        const double hz = 2000.0 + 4000.0 * (choose.next() * 0.5 + 0.5);
        at(s, 0.055 * i, bell(hz, 0.02, 0.05, 0.4), 0.25);
    }
    return s;
}

Samples whooshUp() {
    return swish(400, 5000, 0.45, 1.0, 0.7, 111);
}

Samples chipStack() {
    Samples s = silence(0.3);
    for (int i = 0; i < 3; ++i) {
        // The clicks fall in pitch (3200, 3000, 2800 Hz) while the rings rise (2100, 2250, 2400),
        // and each click has its own seed, so the three clacks differ.
        at(s, 0.065 * i, tick(3200 - 200 * i, 121 + i), 0.9);
        at(s, 0.065 * i, bell(2100 + 150 * i, 0.01, 0.02, 0.3, 2.7), 0.3);
    }
    return s;
}

Samples deepBell() {
    Samples s = bell(110, 0.2, 0.3, 1.2, 1.4);
    // The bell renders 0.2 + 6 * 0.3 = 2.0 s. Cutting it to 1.6 s here keeps it under
    // renderEffect's limit, and the 1.4 s overtone still fits.
    s.resize(frames(1.6));
    at(s, 0, bell(220, 0.2, 0.2, 0.5, 2.76), 0.3);
    return s;
}

}  // namespace

const std::vector<EffectRecipe>& effectRecipes() {
    // Ids must be unique, as they become file names. The position in the list also counts:
    // generatedFiles derives the Ogg serial number from it, so add new effects at the end to leave
    // the other files unchanged.
    static const std::vector<EffectRecipe> recipes = {
        {"000", "the common button press: a short high blip with a click", buttonPress},
        {"003", "a No or a close: two soft blips stepping down", dialogNo},
        {"020", "a card lifted: a quick bright flick of air", cardFlick},
        {"055", "a card landing: a low thump with a papery slap", cardLanding},
        {"206", "the start tap: a rising arpeggio of bells", startTap},
        {"261", "a skill raised: a tone sweeping up with a sparkle on top", skillRaised},
        {"coin", "coins: two metallic pings", coins},
        {"page", "a page turned: a swish there and back", pageTurn},
        {"result", "a result shown: a struck major chord of bells", resultChime},
        {"win", "a win: a brass run up to a held major chord", winFanfare},
        {"lose", "a loss: three falling notes and a sinking fourth", loss},
        {"system46", "the raise offered again: a two-tone ding", raiseOffered},
        {"number", "a count: a woodblock tick", countTick},
        {"skip", "a skip: a swoosh falling away", skipSwoosh},
        {"wrong", "a wrong move: two low buzzes", wrongBuzz},
        {"cheer", "a cheer: a crowd swelling and fading", crowdCheer},
        {"001", "a soft tap: a lower, gentler blip", softTap},
        {"213", "a pop: a bubble bursting", bubblePop},
        {"281", "a sparkle: a scatter of tiny bells", sparkle},
        {"357", "a whoosh: air rushing upwards", whooshUp},
        {"381", "chips stacked: three quick clacks", chipStack},
        {"410", "a deep bell, struck once", deepBell},
    };
    return recipes;
}

Samples renderEffect(const EffectRecipe& recipe) {
    Samples s = recipe.render();
    // Cuts at 1.95 s, leaving 0.05 s below the stated maximum. This comes before the fade, so that
    // a clip cut in mid-sound still ends smoothly instead of with a click.
    if (s.size() > frames(kEffectMaxSeconds - 0.05)) s.resize(frames(kEffectMaxSeconds - 0.05));
    fadeEdges(s, 0.001, 0.01);
    // Comes last so that the loudness is set on the samples as they will be written, after
    // trimming and fading.
    level(s, kEffectLoudness, kEffectCeiling);
    return s;
}

}  // namespace soundgen
