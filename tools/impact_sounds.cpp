// Bullets arriving: in a body and on rock.
#include "tools/sound_recipes.h"

#include <cmath>

namespace synth {

void makeHitFlesh(Track& track) {
    Noise noise(41);
    // A dull, heavy thud with no ring to it.
    Oscillator thud;
    track.add(0, track.seconds(), [&](double t) {
        return thud.next(45 + 45 * std::exp(-t / 0.03)) * attackDecay(t, 0.002, 0.06);
    });
    Biquad bodyTone = Biquad::lowPass(900);
    track.add(0, track.seconds(),
              [&](double t) { return bodyTone.process(noise.next()) * 2.5f * attackDecay(t, 0.001, 0.04); });
    // The wet part: a spatter of tiny noise grains.
    Biquad wetTone = Biquad::bandPass(1300, 1.5);
    float grain = 0;
    track.add(0.004, track.seconds(), [&](double t) {
        if (noise.next() > 0.992f) grain = 1;
        grain *= 0.985f;
        return wetTone.process(noise.next()) * grain * 1.5f * decay(t, 0.06);
    });
}

void makeHitStone(Track& track) {
    Noise noise(43);
    // A hard, bright crack and the short ring of the rock.
    Biquad crackTone = Biquad::highPass(2000);
    track.add(0, 0.03, [&](double t) {
        return crackTone.process(noise.next()) * 1.5f * attackDecay(t, 0.0002, 0.005);
    });
    std::vector<Mode> rock = {
        {1240, 0.6f, 0.018}, {2110, 0.5f, 0.012}, {3380, 0.35f, 0.009}, {4870, 0.2f, 0.006}};
    track.strike(0.0005, rock, noise, 0.5f, 3000);
    Oscillator thump;
    track.add(0, 0.1, [&](double t) { return thump.next(130) * 0.5f * attackDecay(t, 0.001, 0.02); });
    // Chips and grit scattering after the strike, sparser and softer as they fall.
    double at = 0.012;
    for (int i = 0; i < 14; ++i) {
        at += 0.008 + 0.015 * (noise.next() + 1) * (1 + i * 0.15);
        float size = 0.5f * std::exp(-i * 0.18f) * noise.between(0.5f, 1);
        Biquad chipTone = Biquad::bandPass(noise.between(2500, 6500), 2);
        track.add(at, 0.01, [&](double t) {
            return chipTone.process(noise.next()) * size * attackDecay(t, 0.0002, 0.0015);
        });
    }
    // A breath of dust.
    Biquad dustTone = Biquad::highPass(1500);
    track.add(0.005, track.seconds(),
              [&](double t) { return dustTone.process(noise.next()) * 0.08f * attackDecay(t, 0.01, 0.07); });
}

} // namespace synth
