/*
 * Composes and renders looping music from short recipes. A Composer first lays the accompaniment
 * into one buffer bar by bar, then writes a melody from seeded random choices into a second
 * buffer, adds echo to that one alone, and mixes the two. The sound that rings past the end is
 * folded back onto the start, so the track can repeat without a break. Chord roots and melody
 * degrees are counted from the recipe's tonic, and times are in beats until they are turned into
 * seconds.
 */
#include "soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "soundgen/Instruments.h"

namespace soundgen {

namespace {

using Kind = Chord::Kind;
using Feel = TrackRecipe::Feel;

// Semitones above the chord's root, not above the key; callers add c.root and wrap at 12.
std::vector<int> chordTones(const Chord& c) {
    switch (c.kind) {
        case Kind::Major:
            return {0, 4, 7};
        case Kind::Minor:
            return {0, 3, 7};
        case Kind::Diminished:
            return {0, 3, 6};
        case Kind::Dominant7:
            return {0, 4, 7, 10};
        case Kind::Minor7:
            return {0, 3, 7, 10};
    }
    return {0, 4, 7};
}

// Semitones above the tonic for the seven scale degrees; the minor one is the natural minor.
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// The melody's rhythms, one bar of four beats each; the first of each list closes a phrase.
std::vector<std::vector<double>> rhythms(Feel feel) {
    // A rhythm that doesn't add up to 4 would leave a hole or run into the next bar. Lengths in
    // quarters of a beat are exact in floating point, which tune's test for strong beats relies
    // on.
    switch (feel) {
        case Feel::Calm:
            return {{3, 1}, {2, 2}, {1, 1, 2}, {1.5, 0.5, 2}, {2, 1, 1}};
        case Feel::Driving:
            return {{1, 1, 2},
                    {0.5, 0.5, 1, 0.5, 0.5, 1},
                    {1, 0.5, 0.5, 2},
                    {0.75, 0.75, 0.5, 2},
                    {0.5, 0.5, 0.5, 0.5, 2}};
        case Feel::Pulsing:
            return {{1.5, 0.5, 2}, {0.5, 1, 0.5, 1, 1}, {1.5, 1.5, 1}, {0.5, 0.5, 1, 2}};
        case Feel::Brooding:
            return {{4}, {2, 1, 1}, {3, 1}, {1, 1, 2}, {1.5, 0.5, 2}};
        case Feel::Quick:
            return {{1, 1, 2},
                    {0.5, 0.5, 0.5, 0.5, 1, 1},
                    {1, 0.5, 0.5, 1, 1},
                    {0.5, 0.5, 1, 0.5, 0.5, 1}};
    }
    return {{4}};
}

class Composer {
  public:
    // Keeps a reference to the recipe, which must outlive the object. Both buffers get 4 s beyond
    // the loop to hold the last notes' ring and echo.
    explicit Composer(const TrackRecipe& r) : r_(r), beat_(60.0 / r.bpm), length_(trackSeconds(r)) {
        main_.assign(frames(length_ + 4.0), 0.0f);
        melody_.assign(main_.size(), 0.0f);
    }

    // Works once per object, since it folds, cuts and levels the buffers in place.
    Samples render() {
        for (int bar = 0; bar < r_.bars; ++bar) {
            harmony(bar);
        }
        tune();
        // The echo follows the tempo: three quarters of a beat for Calm (about 0.54 s at 84 bpm),
        // half a beat for the others. It runs before the mix, so bass and drums stay dry.
        echo(melody_, frames(beat_ * (r_.feel == Feel::Calm ? 0.75 : 0.5)), 0.3);
        mixInto(main_, melody_, 0);
        // The ring past the end sounds again at the start, as it does when the loop goes round.
        const std::size_t n = frames(length_);
        // Assumes the loop is longer than the 4 s tail; the shortest track in the list is 36 s.
        for (std::size_t i = n; i < main_.size(); ++i) main_[i - n] += main_[i];
        main_.resize(n);
        // Levelled after the fold, because the added tail can raise the peaks at the start.
        level(main_, kMusicLoudness, kMusicCeiling);
        fadeEdges(main_, 0.02, 0.02);
        return main_;
    }

  private:
    double barStart(int bar) const { return bar * 4 * beat_; }
    const Chord& chordOf(int bar) const {
        // The progression repeats until the bars run out; it must not be empty, or the remainder
        // divides by zero.
        return r_.progression[static_cast<std::size_t>(bar) % r_.progression.size()];
    }
    void put(double seconds, const Samples& part, double gain) {
        mixInto(main_, part, frames(seconds), gain);
    }
    // Keeps the bass between 5 semitones below the tonic and 7 above by dropping higher notes an
    // octave. With tonic 41 and root 9, 50 becomes 38. Passing above = 7 asks for the chord's
    // fifth: (9 + 7) % 12 = 4, so 45.
    int bassNote(const Chord& c, int above = 0) const {
        int n = r_.tonic + (c.root + above) % 12;
        if (n - r_.tonic > 7) n -= 12;
        return n;
    }
    // Chord tones in close position an octave above the bass's tonic.
    std::vector<int> voicing(const Chord& c, int octave) const {
        std::vector<int> notes;
        // Wrapping at 12 folds the chord into a single octave, which keeps the voices close from
        // chord to chord. Tonic 41, a minor chord on 9 and octave 1 give 62, 53, 57, sorted to 53,
        // 57, 62; the arpeggios rely on that low-to-high order.
        for (int t : chordTones(c)) notes.push_back(r_.tonic + 12 * octave + (c.root + t) % 12);
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void harmony(int bar) {
        const Chord& c = chordOf(bar);
        const double t0 = barStart(bar);
        const double b = beat_;
        const bool last = bar == r_.bars - 1;
        // Gives each bar its own noise, so repeated hits don't sound copied, while the track stays
        // the same on each run. Unsigned arithmetic may wrap without harm.
        std::uint32_t seed = r_.seed * 977u + static_cast<std::uint32_t>(bar) * 13u;
        switch (r_.feel) {
            case Feel::Calm: {
                // Held 0.4 s short of the bar with a 0.9 s release, so each chord overlaps the
                // next by half a second.
                for (int n : voicing(c, 1))
                    put(t0, pad(noteHz(n), 4 * b - 0.4, 900, 0.5, 0.9), 0.07);
                put(t0, bass(noteHz(bassNote(c)), 2 * b - 0.1, 300, 0.3), 0.3);
                put(t0 + 2 * b, bass(noteHz(bassNote(c, 7)), 2 * b - 0.3, 300, 0.3), 0.25);
                const auto up = voicing(c, 2);
                const int order[8] = {0, 1, 2, 1, 2, 0, 1, 2};
                // The last bar stops plucking halfway, which leaves room before the loop starts
                // again.
                for (int i = 0; i < (last ? 4 : 8); ++i) {
                    // The order only uses the three lowest notes, so the highest note of a seventh
                    // chord is left to the pads.
                    const int n = up[static_cast<std::size_t>(order[i]) % up.size()];
                    put(t0 + i * b / 2, pluck(noteHz(n), b / 2, seed + i, 0.994), 0.16);
                }
                for (int i = 0; i < 4; ++i) put(t0 + i * b + b / 2, hat(seed + 50 + i, 0.03), 0.03);
                break;
            }
            case Feel::Driving: {
                for (int i = 0; i < 8; ++i) {
                    // The fourth and eighth notes of the bar jump up an octave.
                    const int n = bassNote(c) + (i % 4 == 3 ? 12 : 0);
                    put(t0 + i * b / 2, bass(noteHz(n), b * 0.4, 700), 0.3);
                }
                // Positions are in beats from the start of the bar, here and in the similar loops
                // below.
                for (double at : {0.0, 1.5, 3.0})
                    for (int n : voicing(c, 1))
                        put(t0 + at * b, pad(noteHz(n), b * 0.35, 2200, 0.005, 0.08), 0.06);
                for (double at : {0.0, 2.0, 2.5}) put(t0 + at * b, kick(), 0.5);
                for (double at : {1.0, 3.0}) put(t0 + at * b, snare(seed + 7), 0.35);
                for (int i = 0; i < 8; ++i) put(t0 + i * b / 2, hat(seed + i), i % 2 ? 0.06 : 0.1);
                break;
            }
            case Feel::Pulsing: {
                for (int n : voicing(c, 1))
                    put(t0, pad(noteHz(n), 4 * b - 0.2, 700, 0.2, 0.3), 0.06);
                // The bass plays between the beats, where the kick is silent, which makes the
                // pulse.
                for (int i = 0; i < 4; ++i)
                    put(t0 + i * b + b / 2, bass(noteHz(bassNote(c)), b * 0.4, 500), 0.35);
                const auto up = voicing(c, 2);
                for (int i = 0; i < 16; ++i) {
                    // A triad repeats every three steps against groups of four sixteenths, so the
                    // accent keeps landing on a different chord tone. Steps 6, 7, 14 and 15 go up
                    // an octave.
                    const int n =
                        up[static_cast<std::size_t>(i) % up.size()] + (i % 8 >= 6 ? 12 : 0);
                    put(t0 + i * b / 4, lead(noteHz(n), b * 0.15, true, 1600), i % 4 ? 0.05 : 0.08);
                }
                for (int i = 0; i < 4; ++i) put(t0 + i * b, kick(), 0.45);
                // Every second bar ends with two falling tom hits that lead into the next.
                if (bar % 2 == 1) {
                    put(t0 + 3.5 * b, tom(140), 0.3);
                    put(t0 + 3.75 * b, tom(105), 0.3);
                }
                for (int i = 0; i < 16; ++i) put(t0 + i * b / 4, hat(seed + i, 0.02), 0.04);
                break;
            }
            case Feel::Brooding: {
                put(t0, bass(noteHz(bassNote(c)), 4 * b - 0.2, 250, 0.2), 0.35);
                // Four quick notes an octave up fill the last beat and push towards the next bar
                // over the held drone.
                for (int i = 0; i < 4; ++i)
                    put(t0 + 3 * b + i * b / 4, bass(noteHz(bassNote(c) + 12), b * 0.18, 600), 0.2);
                for (int n : voicing(c, 1))
                    put(t0, pad(noteHz(n), 4 * b - 0.3, 600, 0.8, 0.6), 0.07);
                for (int i = 0; i < 8; ++i)
                    put(t0 + i * b / 2, tick(i % 2 ? 1500 : 1900, seed + i), 0.12);
                for (double at : {0.0, 1.5}) put(t0 + at * b, kick(), 0.55);
                put(t0 + 2 * b, snare(seed + 9), 0.4);
                break;
            }
            case Feel::Quick: {
                put(t0, bass(noteHz(bassNote(c)), b * 0.8, 600), 0.32);
                put(t0 + 2 * b, bass(noteHz(bassNote(c, 7)), b * 0.8, 600), 0.3);
                // Adding n to the seed gives each string of the chord different noise; with the
                // same seed they would start from the same random values.
                for (double at : {1.0, 3.0})
                    for (int n : voicing(c, 1))
                        put(t0 + at * b,
                            pluck(noteHz(n), b * 0.4, seed + static_cast<std::uint32_t>(n), 0.99),
                            0.12);
                for (double at : {0.0, 2.0}) put(t0 + at * b, kick(), 0.45);
                for (double at : {1.0, 3.0}) put(t0 + at * b, snare(seed + 3), 0.3);
                for (int i = 0; i < 8; ++i) put(t0 + i * b / 2, hat(seed + 20 + i), 0.07);
                break;
            }
        }
    }

    // Scale degree (from the melody's tonic) to MIDI.
    int degreeNote(int d) const {
        const int* scale = r_.minorKey ? kMinorScale : kMajorScale;
        // Rounds down for negative degrees too, where plain division would round towards zero.
        // Degree -1 gives octave -1 and index 6, the seventh just below the tonic; degree 9 gives
        // octave 1 and index 2. The index therefore stays within 0 to 6.
        const int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
        const int idx = d - octave * 7;
        return r_.tonic + 24 + 12 * octave + scale[idx];
    }
    bool fitsChord(int d, const Chord& c) const {
        // Compares pitches as semitones above the tonic within one octave, the same terms as
        // c.root. The second + 12 and % 12 keep the result from being negative.
        const int pc = ((degreeNote(d) - r_.tonic) % 12 + 12) % 12;
        for (int t : chordTones(c))
            if ((c.root + t) % 12 == pc) return true;
        return false;
    }
    // The chord tone nearest to `from` (now and then the next nearest), within the range.
    int chordToneNear(int from, const Chord& c, Noise& rng) const {
        std::vector<int> options;
        for (int d = kLow; d <= kHigh; ++d)
            if (fitsChord(d, c)) options.push_back(d);
        // When no scale note in range belongs to the chord, the melody stays where it is.
        if (options.empty()) return from;
        std::sort(options.begin(), options.end(), [from](int a, int b) {
            const int da = std::abs(a - from), db = std::abs(b - from);
            // Equal distances go to the lower note, so the order, and with it the tune, doesn't
            // depend on the sort. For a major chord on 0 and from = 7, the options run 7, 9, 4,
            // 11, 2.
            return da != db ? da < db : a < b;
        });
        // Takes the second choice about three times in ten. With a single option no number is
        // drawn, so a change to the range or chords can shift all later choices in the phrase.
        const std::size_t pick = options.size() > 1 && rng.pick(10) < 3 ? 1 : 0;
        return options[pick];
    }

    void tune() {
        const auto cells = rhythms(r_.feel);
        // Rounds up, so leftover bars form a short phrase: 18 bars make 5 phrases.
        const int phrases = (r_.bars + 3) / 4;
        for (int p = 0; p < phrases; ++p) {
            // Even phrases repeat the first, odd ones answer it each their own way.
            const std::uint32_t key = static_cast<std::uint32_t>(p % 2 == 0 ? 0 : p);
            // Starting again from the same seed repeats the draws, but the notes match only if the
            // chords do. The listed progressions are eight bars long, so even phrases meet the
            // same four chords each time.
            Noise rng(r_.seed * 7919u + key * 104729u + 1u);
            // Degree 7 is the tonic an octave up, near the middle of the range.
            int pitch = 7;
            for (int bar = p * 4; bar < std::min(r_.bars, p * 4 + 4); ++bar) {
                // The track's last bar also counts as a close, even when the bar count isn't a
                // multiple of four.
                const bool closes = bar % 4 == 3 || bar == r_.bars - 1;
                const bool ends = bar == r_.bars - 1;
                const auto& cell = closes ? cells[0]
                                          : cells[1 + static_cast<std::size_t>(rng.pick(
                                                          static_cast<int>(cells.size()) - 1))];
                const Chord& c = chordOf(bar);
                double beat = 0;
                for (std::size_t i = 0; i < cell.size(); ++i) {
                    const double len = cell[i];
                    // True on beats 0 and 2, where the note must belong to the chord; in between,
                    // the line moves by step.
                    const bool strong = std::fmod(beat, 2.0) == 0.0;
                    const bool lastNote = i + 1 == cell.size();
                    if (ends && lastNote) {
                        // Ends on the nearer tonic: from 11 it is 3 degrees up to 14 but 4 down to
                        // 7, and from 10 the reverse. The 14 lies one above kHigh on purpose of
                        // this choice alone.
                        pitch = pitch > 10 ? 14 : 7;
                    } else if (strong) {
                        pitch = chordToneNear(pitch, c, rng);
                    } else {
                        // The five draws become -1, -1, 1, 1, 1, so the line leans upwards and
                        // stands still only when it is held at the edge of the range.
                        const int step = rng.pick(5) - 2;
                        pitch = std::clamp(pitch + (step == 0 ? 1 : std::clamp(step, -1, 1)), kLow,
                                           kHigh);
                    }
                    // The last note stops a beat early so that the loop breathes before it
                    // starts again.
                    const double held = (ends && lastNote ? len - 1.0 : len * 0.9) * beat_;
                    // Brooding rests on the first note of every other bar, but its pitch has been
                    // chosen already and the line goes on from there. The floor on the length
                    // matters for a final note of one beat, as in Calm's {3, 1}: it would
                    // otherwise be held for 1 - 1 = 0 beats.
                    if (!(r_.feel == Feel::Brooding && bar % 2 == 0 && i == 0))
                        note(barStart(bar) + beat * beat_, degreeNote(pitch),
                             std::max(held, beat_ * 0.2));
                    beat += len;
                }
            }
        }
    }

    // Plays into melody_, not main_, so that the echo reaches it; the feel picks the instrument
    // and its gain.
    void note(double at, int midi, double seconds) {
        const double hz = noteHz(midi);
        Samples s;
        double gain = 0.3;
        switch (r_.feel) {
            case Feel::Calm:
                s = bell(hz, seconds, 0.35, 0.5);
                gain = 0.28;
                break;
            case Feel::Driving:
                s = lead(hz, seconds, true, 2600);
                gain = 0.2;
                break;
            case Feel::Pulsing:
                s = lead(hz, seconds, false, 3000);
                gain = 0.3;
                break;
            case Feel::Brooding:
                // Sounds an octave below the written note, so the degrees stay in the common range
                // while the bells are low.
                s = bell(noteHz(midi - 12), seconds, 0.5, 0.8, 2.01);
                gain = 0.32;
                break;
            case Feel::Quick:
                // The seed depends on the pitch alone, so a repeated note sounds the same each
                // time.
                s = pluck(hz, seconds, static_cast<std::uint32_t>(midi) * 31u, 0.997);
                gain = 0.3;
                break;
        }
        mixInto(melody_, s, frames(at), gain);
    }

    // A feedback echo: the room the melody sounds in.
    static void echo(Samples& s, std::size_t delay, double feedback) {
        // Works forwards in place, so it reads samples that already contain echoes: one note comes
        // back at 0.3, 0.09, 0.027 and so on.
        for (std::size_t i = delay; i < s.size(); ++i)
            s[i] = static_cast<float>(s[i] + feedback * s[i - delay]);
    }

    // Limits in scale degrees, not semitones. With tonic 41 in major they are the MIDI notes 69
    // and 88.
    static constexpr int kLow = 2, kHigh = 13;
    const TrackRecipe& r_;
    double beat_;
    double length_;
    Samples main_, melody_;
};

}  // namespace

const std::vector<TrackRecipe>& trackRecipes() {
    using C = Chord;
    // Chord roots are semitones above the tonic, so changing the tonic moves bass, chords and
    // melody together. Changing the seed gives another melody over the same chords.
    static const std::vector<TrackRecipe> recipes = {
        {"menu.mp3",
         "calm: soft pads, a plucked arpeggio and a bell melody in F major",
         41,
         false,
         84,
         16,
         {{0, C::Major},
          {9, C::Minor},
          {5, C::Major},
          {7, C::Major},
          {0, C::Major},
          {9, C::Minor},
          {2, C::Minor7},
          {7, C::Dominant7}},
         TrackRecipe::Calm,
         3},
        {"01.mp3",
         "tense: a driving eighth-note bass, stabs and a square lead in A minor",
         45,
         true,
         120,
         20,
         {{0, C::Minor},
          {8, C::Major},
          {3, C::Major},
          {10, C::Major},
          {0, C::Minor},
          {8, C::Major},
          {5, C::Minor},
          {7, C::Dominant7}},
         TrackRecipe::Driving,
         11},
        {"02.mp3",
         "tense: a pulsing sixteenth arpeggio over four-on-the-floor in D minor",
         38,
         true,
         132,
         24,
         {{0, C::Minor},
          {5, C::Minor},
          {7, C::Dominant7},
          {0, C::Minor},
          {8, C::Major},
          {2, C::Diminished},
          {7, C::Dominant7},
          {0, C::Minor}},
         TrackRecipe::Pulsing,
         23},
        {"03.mp3",
         "tense: a brooding drone, a ticking clock and low bells in E minor",
         40,
         true,
         100,
         16,
         {{0, C::Minor},
          {1, C::Major},
          {0, C::Minor},
          {10, C::Major},
          {0, C::Minor},
          {8, C::Major},
          {1, C::Major},
          {7, C::Major}},
         TrackRecipe::Brooding,
         37},
        {"double.mp3",
         "quick: a bouncing bass and plucked melody in C major",
         48,
         false,
         160,
         24,
         {{0, C::Major},
          {5, C::Major},
          {7, C::Dominant7},
          {0, C::Major},
          {0, C::Major},
          {9, C::Minor},
          {2, C::Minor},
          {7, C::Dominant7}},
         TrackRecipe::Quick,
         53},
    };
    return recipes;
}

double trackSeconds(const TrackRecipe& recipe) {
    // The exact loop length, without the ring: 24 bars at 160 bpm last 24 * 4 * 60 / 160 = 36 s.
    return recipe.bars * 4 * 60.0 / recipe.bpm;
}

Samples renderTrack(const TrackRecipe& recipe) {
    return Composer(recipe).render();
}

}  // namespace soundgen
