// The music loop: war drums over a low drone, four bars that repeat without a seam.
#include "tools/sound_recipes.h"

#include <cmath>
#include <string_view>

namespace synth {

namespace {

struct Drum {
    double startHz, restHz; // the skin's pitch at the stroke and once it settles
    double pitchFall;       // seconds for the pitch to settle by e
    double ring;            // seconds for the skin to fall by e
    float mallet;           // loudness of the stroke's noise
    double malletHz;        // brightness of the stroke's noise
};

constexpr Drum BigDrum{95, 48, 0.04, 0.45, 3.0f, 900};
constexpr Drum MidDrum{170, 115, 0.03, 0.2, 2.5f, 1600};
constexpr Drum Stick{900, 700, 0.01, 0.012, 4.0f, 5000};

void strike(Track& track, Noise& noise, double at, const Drum& drum, float loudness) {
    Oscillator skin;
    track.add(at, drum.ring * 7, [&](double t) {
        double hz = drum.restHz + (drum.startHz - drum.restHz) * std::exp(-t / drum.pitchFall);
        return skin.next(hz) * loudness * attackDecay(t, 0.002, drum.ring);
    });
    Biquad tone = Biquad::lowPass(drum.malletHz);
    track.add(at, 0.05, [&](double t) {
        return tone.process(noise.next()) * drum.mallet * loudness * attackDecay(t, 0.0005, 0.008);
    });
}

// One line of sixteenth notes per drum, four bars: '.' rests, 'x' a stroke, 'X' an accent.
void play(Track& track, Noise& noise, const Drum& drum, std::string_view pattern, float loudness) {
    double sixteenth = 60.0 / MusicTempo / 4;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '.') continue;
        float accent = pattern[i] == 'X' ? 1.0f : 0.55f;
        strike(track, noise, static_cast<double>(i) * sixteenth, drum,
               loudness * accent * noise.between(0.85f, 1));
    }
}

} // namespace

void makeMusic(Track& track) {
    Noise noise(61);
    //                       bar 1           bar 2           bar 3           bar 4
    play(track, noise, BigDrum, "X.......X.....x.X.......X.......X.......X.....x.X.....x.X..x.xX.", 1.0f);
    play(track, noise, MidDrum, "....X.x.....X.xx....X.x.....X.x.....X.x.....X.xx....X.x.XxXxXXXX", 0.6f);
    play(track, noise, Stick, "..x...x...x...x...x...x...x...x...x...x...x...x...x...x.........", 0.25f);

    // A drone on D and A whose every partial fits the loop a whole number of times, swelling twice
    // per loop, so that it too joins end to start.
    double loop = static_cast<double>(track.size()) / SampleRate;
    double root = std::round(noteHz(38) * loop) / loop;  // D2
    double fifth = std::round(noteHz(45) * loop) / loop; // A2
    track.add(0, loop, [&](double t) {
        double sum = 0;
        for (int h = 1; h <= 6; ++h)
            sum += (std::sin(2 * Pi * root * h * t) + 0.7 * std::sin(2 * Pi * fifth * h * t)) / (h * h);
        double swell = 0.6 + 0.4 * std::sin(2 * Pi * 2 * t / loop);
        return static_cast<float>(sum * swell * 0.09);
    });
    track.reverb(0.3f, 1.3);
}

} // namespace synth
