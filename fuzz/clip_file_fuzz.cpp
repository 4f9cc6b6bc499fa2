// An animation clip file, read and checked as the clip library does, then played over a frame.
#include "engine/anim/clip_file.h"
#include "engine/data/prototype.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string shown = "anim/Fuzz.json";
    // DataError is the accepted way to refuse a bad file; any other exception escapes and counts
    // as a finding.
    try {
        engine::AnimationClip clip = engine::parseClip(
            engine::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), shown), shown,
            "Fuzz");
        for (engine::ClipWrap wrap : {engine::ClipWrap::Once, engine::ClipWrap::Loop,
                                      engine::ClipWrap::PingPong, engine::ClipWrap::ClampForever}) {
            // Every wrap mode maps the same 0.3 s to its own clip time, at which all three curves
            // of each entry are sampled.
            float t = clip.clipTime(wrap, 0.3);
            for (const engine::ClipCurves& c : clip.curves) {
                volatile float x = engine::sampleKeys(c.position, t, {}).x +
                                   engine::sampleKeys(c.scale, t, {}).x +
                                   engine::sampleKeys(c.rotation, t, {}).w;
                (void)x;
            }
            // Asks for the events within one frame at 60 per second, from 0.3 to about 0.317 s.
            volatile std::size_t passed = clip.eventsPassed(wrap, 0.3, 0.3 + 1.0 / 60.0, true).size();
            (void)passed;
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
