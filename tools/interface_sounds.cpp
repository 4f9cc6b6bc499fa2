// Menus and the end of a mission: button click, bag tap, the win and the lost phrases.
#include "tools/sound_recipes.h"

#include <cmath>

namespace synth {

void makeClick(Track& track) {
    Noise noise(53);
    // A tiny tick and a short, dry, wooden-plastic tone.
    Biquad tickTone = Biquad::highPass(3000);
    track.add(0, 0.005, [&](double t) {
        return tickTone.process(noise.next()) * 0.6f * attackDecay(t, 0.0001, 0.0006);
    });
    Oscillator high, low;
    track.add(0, 0.05, [&](double t) {
        return high.next(2300) * 0.6f * attackDecay(t, 0.0003, 0.0035) +
               low.next(1150) * 0.4f * attackDecay(t, 0.0003, 0.007);
    });
}

void makeBagTap(Track& track) {
    Noise noise(47);
    // A muffled thump of a hand on a padded bag, and the cloth rustling.
    Biquad thumpTone = Biquad::lowPass(450);
    track.add(0, track.seconds(),
              [&](double t) { return thumpTone.process(noise.next()) * 4.0f * attackDecay(t, 0.002, 0.03); });
    Oscillator body;
    track.add(0, track.seconds(), [&](double t) {
        return body.next(80 + 40 * std::exp(-t / 0.02)) * 0.5f * attackDecay(t, 0.002, 0.04);
    });
    Biquad rustleTone = Biquad::bandPass(3000, 0.7);
    track.add(0.001, track.seconds(), [&](double t) {
        return rustleTone.process(noise.next()) * 0.12f * attackDecay(t, 0.002, 0.025);
    });
}

void makeWin(Track& track) {
    // A quick climb up the major chord, then the chord held with the top note singing, over a
    // drum stroke.
    track.horn(0.00, {.hz = noteHz(67), .length = 0.11, .loudness = 0.8f});  // G4
    track.horn(0.13, {.hz = noteHz(72), .length = 0.11, .loudness = 0.85f}); // C5
    track.horn(0.26, {.hz = noteHz(76), .length = 0.11, .loudness = 0.9f});  // E5
    track.horn(0.39,
               {.hz = noteHz(79), .length = 1.35, .loudness = 1.0f, .vibratoHz = 5.5, .vibratoDepth = 0.006});
    for (auto [note, loudness] : {std::pair{76, 0.5f}, std::pair{72, 0.6f}, std::pair{60, 0.5f}})
        track.horn(0.39, {.hz = noteHz(note), .length = 1.35, .loudness = loudness});
    Oscillator drum;
    track.add(0.39, track.seconds(),
              [&](double t) { return drum.next(noteHz(48)) * 0.6f * attackDecay(t, 0.003, 0.35); });
    track.reverb(0.25f, 1.2);
}

void makeLost(Track& track) {
    // Three falling notes that droop at their ends, then a long last one that wavers and sinks.
    double at = 0.02;
    for (int note : {62, 61, 60}) {
        track.horn(at, {.hz = noteHz(note), .length = 0.34, .loudness = 0.9f, .slide = 0.02});
        at += 0.42;
    }
    track.horn(at, {.hz = noteHz(59), .length = 1.05, .vibratoHz = 6, .vibratoDepth = 0.02, .slide = 0.06});
    track.reverb(0.2f, 1.2);
}

} // namespace synth
