// The rifle: the shot, the bolt being worked, and the spent casing landing.
#include "tools/sound_recipes.h"

#include <cmath>

namespace synth {

namespace {

// One hard steel-on-steel knock of the bolt; `pitch` above 1 is a smaller, brighter part.
void clack(Track& track, Noise& noise, double at, double pitch, float loudness) {
    std::vector<Mode> steel = {
        {1480 * pitch, 0.5f * loudness, 0.030}, {2650 * pitch, 0.8f * loudness, 0.022},
        {3920 * pitch, 0.6f * loudness, 0.018}, {5310 * pitch, 0.45f * loudness, 0.012},
        {7260 * pitch, 0.3f * loudness, 0.008},
    };
    track.strike(at, steel, noise, 2.5f * loudness, 4000);
    Oscillator mass; // the weight of the bolt behind the knock
    track.add(at, 0.08, [&](double t) {
        return mass.next(190 * pitch) * 0.6f * loudness * attackDecay(t, 0.0005, 0.012);
    });
}

// A brass casing dropped on hard ground: every bounce rings the thin tube again, each one
// sooner and softer, like a ball coming to rest.
void casing(Track& track, std::uint64_t seed, double ringHz, double firstGap) {
    Noise noise(seed);
    double at = 0.01, gap = firstGap;
    float loudness = 1;
    for (int bounce = 0; bounce < 6; ++bounce) {
        double detune = 1 + noise.between(-0.03f, 0.03f); // it lands on a different spot each time
        double ring = bounce == 0 ? 1.0 : 0.7;
        std::vector<Mode> tube = {
            {ringHz * detune, loudness, 0.11 * ring},
            {ringHz * 1.71 * detune, 0.6f * loudness, 0.07 * ring},
            {ringHz * 2.43 * detune, 0.4f * loudness, 0.045 * ring},
            {ringHz * 3.06 * detune, 0.25f * loudness, 0.03 * ring},
        };
        track.strike(at, tube, noise, 1.5f * loudness, 6000);
        at += gap;
        gap *= 0.62;
        loudness *= 0.55f;
    }
}

} // namespace

void makeSniperShoot(Track& track) {
    Noise noise(11);
    // The crack: the bullet breaking the sound barrier, a few milliseconds of bright noise.
    Biquad crackTone = Biquad::highPass(2500);
    track.add(0, 0.03, [&](double t) {
        return crackTone.process(noise.next()) * 1.2f * attackDecay(t, 0.0002, 0.004);
    });
    // The muzzle blast.
    Biquad blastTone = Biquad::lowPass(1500);
    track.add(0.0015, 0.4, [&](double t) {
        return blastTone.process(noise.next()) * 2.5f * attackDecay(t, 0.001, 0.045);
    });
    // The boom: a low thump falling in pitch, with rumble under it.
    Oscillator boom;
    track.add(0.002, track.seconds(), [&](double t) {
        return boom.next(38 + 75 * std::exp(-t / 0.06)) * 0.9f * attackDecay(t, 0.004, 0.22);
    });
    Biquad rumbleTone = Biquad::lowPass(220);
    track.add(0.004, track.seconds(),
              [&](double t) { return rumbleTone.process(noise.next()) * 3.0f * attackDecay(t, 0.01, 0.3); });
    // The tail: the shot rolling back from far hills, darker and later, with two distinct echoes.
    Biquad tailTone = Biquad::lowPass(700);
    track.add(0.06, track.seconds(),
              [&](double t) { return tailTone.process(noise.next()) * 0.9f * attackDecay(t, 0.12, 0.45); });
    for (const std::pair<double, float>& echo : {std::pair{0.32, 0.5f}, std::pair{0.61, 0.25f}}) {
        const float loudness = echo.second;
        Biquad echoTone = Biquad::lowPass(600);
        track.add(echo.first, track.seconds(), [&](double t) {
            return echoTone.process(noise.next()) * loudness * 3 * attackDecay(t, 0.004, 0.07);
        });
    }
    track.saturate(2.0f);
    track.reverb(0.35f, 1.6);
}

void makeBolt(Track& track) {
    Noise noise(23);
    clack(track, noise, 0.03, 1.0, 1.0f); // lifted and drawn back
    // The bolt running back and forth in its raceway: a short rough scrape.
    Biquad scrapeTone = Biquad::bandPass(3200, 1.2);
    track.add(0.07, 0.2, [&](double t) {
        float swell = static_cast<float>(std::sin(Pi * t / 0.2));
        return scrapeTone.process(noise.next()) * 0.25f * swell * swell * (0.6f + 0.4f * noise.next());
    });
    clack(track, noise, 0.32, 0.88, 1.25f); // pushed home and locked: heavier
    track.reverb(0.08f, 0.5);
}

void makeCasing1(Track& track) {
    casing(track, 31, 3900, 0.17);
}

void makeCasing2(Track& track) {
    casing(track, 37, 3350, 0.21);
}

} // namespace synth
