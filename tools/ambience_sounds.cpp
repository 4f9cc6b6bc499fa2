// The places' ambience loops: the city's traffic, the docks' water and gulls, the wind over the
// roofs at night. Each bed of noise runs a second past the end and fades there while it fades in
// at the start, so the part folded back onto the start overlaps its beginning and the loop has no
// seam; every swell repeats a whole number of times in the loop.
#include "tools/sound_recipes.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double Overlap = 1; // seconds the beds run past the end, folded onto the start

// A bed of noise through `filter` shaped by `level(t)` for the whole loop and the overlap.
template <class Level>
void bed(Track& track, Noise& noise, Biquad filter, Level level) {
    const double length = track.seconds() + Overlap;
    track.add(0, length, [&, length](double t) {
        const double fade = std::min({1.0, t / Overlap, (length - t) / Overlap});
        return filter.process(noise.next()) * static_cast<float>(fade * level(t));
    });
}

// A swell that rises and falls `times` times over the loop, between `low` and 1.
double swell(double t, double loop, int times, double low, double phase = 0) {
    return low + (1 - low) * 0.5 * (1 - std::cos(2 * Pi * (times * t / loop + phase)));
}

// A horn's blare: two reedy tones a third apart.
void horn(Track& track, double at, double seconds, double hz, float loudness) {
    Oscillator a, a2, b, b2;
    track.add(at, seconds, [&, seconds](double t) {
        const float env = attackDecay(t, 0.02, seconds) * (t < seconds - 0.05 ? 1.0f : 0.0f);
        return (a.next(hz) + 0.5f * a2.next(hz * 2) + b.next(hz * 1.26) + 0.5f * b2.next(hz * 2.52)) * env *
               loudness;
    });
}

} // namespace

void makeCityTraffic(Track& track) {
    Noise noise(61);
    const double loop = track.seconds();
    // The low roar of the streets round the block, and the tyres of cars going by below.
    bed(track, noise, Biquad::lowPass(180), [&](double t) { return 0.9 * swell(t, loop, 2, 0.7); });
    bed(track, noise, Biquad::bandPass(650, 0.8),
        [&](double t) { return 0.35 * swell(t, loop, 3, 0.2, 0.3); });
    bed(track, noise, Biquad::bandPass(2400, 1.2),
        [&](double t) { return 0.06 * swell(t, loop, 5, 0.1, 0.6); });
    // A horn two streets away.
    horn(track, loop * 0.62, 0.35, 392, 0.05f);
    horn(track, loop * 0.62 + 0.45, 0.2, 392, 0.04f);
}

void makeDocks(Track& track) {
    Noise noise(67);
    const double loop = track.seconds();
    // Water slapping the quay in slow waves, and its hiss.
    bed(track, noise, Biquad::lowPass(320), [&](double t) { return 0.8 * swell(t, loop, 4, 0.25); });
    bed(track, noise, Biquad::bandPass(1800, 0.9),
        [&](double t) { return 0.08 * swell(t, loop, 4, 0.1, 0.1); });
    // Gulls: each cry a falling, rising call, two or three together.
    const double calls[][3] = {
        {0.9, 1850, 0.18}, {1.35, 1700, 0.14}, {1.72, 1950, 0.12}, {5.1, 1600, 0.16}, {5.5, 1780, 0.13}};
    for (const auto& call : calls) {
        const double at = call[0], hz = call[1];
        const float loudness = static_cast<float>(call[2]);
        Oscillator cry, overtone;
        track.add(at, 0.32, [&, hz, loudness](double t) {
            const double bend = hz * (1 - 0.3 * std::sin(Pi * t / 0.32));
            return (cry.next(bend) + 0.35f * overtone.next(bend * 2)) * loudness * attackDecay(t, 0.03, 0.12);
        });
    }
}

void makeNightWind(Track& track) {
    Noise noise(71);
    const double loop = track.seconds();
    // Gusts over the roofs, and the whistle of the wind round the chimneys in the strongest.
    bed(track, noise, Biquad::bandPass(420, 0.7), [&](double t) { return swell(t, loop, 3, 0.3); });
    bed(track, noise, Biquad::lowPass(120), [&](double t) { return 0.6 * swell(t, loop, 2, 0.5, 0.25); });
    bed(track, noise, Biquad::bandPass(1700, 9), [&](double t) {
        const double g = swell(t, loop, 3, 0);
        return 0.9 * g * g * g;
    });
}

} // namespace synth
