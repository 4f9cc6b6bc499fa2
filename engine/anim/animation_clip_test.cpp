/*
 * Checks clips as data, without playing them on an object: sampling under each wrap, the events
 * passed between two times, the limit on very short loops, and the errors for malformed files.
 * Most clips are written as JSON inside the tests and go through the real parser, so a parsing
 * mistake shows up here too. The tests run tables of cases, and a trace names the failing row. The
 * last one needs a folder on disk and an engine, because it loads through the ClipLibrary.
 */
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_file.h"
#include "engine/data/prototype.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>

using engine::AnimationClip;
using engine::ClipWrap;
using engine::Quat;
using engine::Vec3;

namespace {

// Position keys move right then up; rotation keys turn 90 degrees to the right, written once as
// Euler degrees and once as a quaternion; one scale key holds throughout.
const char* Keys = R"({
  "length": 2,
  "curves": { "": {
    "position": [[0, [0, 0, 0]], [1, [2, 0, 0]], [2, [2, 4, 0]]],
    "rotation": [[0, [0, 0, 0]], [2, [0, 0.70710678, 0, 0.70710678]]],
    "scale": [[1, [2, 2, 2]]] } } })";

AnimationClip keyed() {
    return engine::parseClip(nlohmann::json::parse(Keys), "anim/Keys.json", "Keys");
}

// One row: the wrap and played time go in, and the position and turn about the y axis are expected
// back.
struct SampleCase {
    ClipWrap wrap;
    double played; // seconds
    Vec3 position;
    float yaw; // degrees
};

TEST(AnimationClipTest, SamplesKeysUnderEachWrap) {
    // The clip is 2 s long. Looping at -0.5 wraps to 1.5, halfway between the last two position
    // keys, hence (2, 2, 0) and three quarters of the 90 degree turn. PingPong at 2.5 is on its
    // way back and also reads 1.5, while 4.5 is past its 4 s cycle and reads 0.5.
    const AnimationClip clip = keyed();
    const engine::ClipCurves& c = clip.curves.at(0);
    const SampleCase cases[] = {
        {ClipWrap::Once, 0, {0, 0, 0}, 0},           {ClipWrap::Once, 0.5, {1, 0, 0}, 22.5f},
        {ClipWrap::Once, 1, {2, 0, 0}, 45},          {ClipWrap::Once, 1.5, {2, 2, 0}, 67.5f},
        {ClipWrap::Once, 3, {2, 4, 0}, 90},          {ClipWrap::ClampForever, 7, {2, 4, 0}, 90},
        {ClipWrap::Loop, 2.5, {1, 0, 0}, 22.5f},     {ClipWrap::Loop, 4, {0, 0, 0}, 0},
        {ClipWrap::Loop, -0.5, {2, 2, 0}, 67.5f},    {ClipWrap::PingPong, 2.5, {2, 2, 0}, 67.5f},
        {ClipWrap::PingPong, 3.5, {1, 0, 0}, 22.5f}, {ClipWrap::PingPong, 4.5, {1, 0, 0}, 22.5f},
    };
    for (const SampleCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << static_cast<int>(k.wrap) << " at " << k.played << " s");
        float at = clip.clipTime(k.wrap, k.played);
        Vec3 p = engine::sampleKeys(c.position, at, {});
        EXPECT_NEAR(p.x, k.position.x, 1e-4f);
        EXPECT_NEAR(p.y, k.position.y, 1e-4f);
        // 0.05 degrees tells a true slerp from a normalised lerp (21.6 degrees at a quarter turn).
        Quat q = engine::sampleKeys(c.rotation, at, {});
        EXPECT_LT(engine::math::angle(q, engine::math::fromEuler({0, k.yaw, 0})), 0.05f);
        Vec3 s = engine::sampleKeys(c.scale, at, {});
        EXPECT_FLOAT_EQ(s.y, 2);
    }
}

// A row with to below from stands for backward play, and its events are expected in the order met
// going backwards.
struct EventCase {
    ClipWrap wrap;
    double from, to; // seconds of play
    bool fresh;      // the state has just started
    std::vector<std::string> passed;
};

TEST(AnimationClipTest, EventsArePassedOnceEachWayAcrossPasses) {
    // The events are deliberately out of time order in the text: eventsPassed() relies on a sorted
    // list, so the parser has to sort them.
    const AnimationClip clip = engine::parseClip(nlohmann::json::parse(R"({ "length": 1, "events": [
        { "time": 0.5, "message": "mid" }, { "time": 0, "message": "start" },
        { "time": 1, "message": "end", "arg": 3 } ] })"),
                                                 "anim/Events.json", "Events");
    // In a loop, 0.8 to 1.6 is cut at 1: the first pass gives "end", and the second begins anew at
    // 0 and gives "start" and "mid". PingPong turns round at 1 instead, so "end" is not repeated
    // there. Backwards from 0.2 to -0.3, "start" is met at 0 and then "end" as the loop jumps to
    // its other side.
    const EventCase cases[] = {
        {ClipWrap::Once, 0, 0.6, true, {"start", "mid"}},
        {ClipWrap::Once, 0, 0.6, false, {"mid"}},
        {ClipWrap::Once, 0.6, 1.4, false, {"end"}},
        {ClipWrap::Once, 1, 1.4, false, {}},
        {ClipWrap::Loop, 0.8, 1.6, false, {"end", "start", "mid"}},
        {ClipWrap::Loop, 0.2, -0.3, false, {"start", "end"}},
        {ClipWrap::Loop, 0.1, 2.2, false, {"mid", "end", "start", "mid", "end", "start"}},
        {ClipWrap::PingPong, 0.8, 1.6, false, {"end", "mid"}},
        {ClipWrap::PingPong, 1.8, 2.2, false, {"start"}},
    };
    for (const EventCase& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wrap " << static_cast<int>(k.wrap) << " from " << k.from << " to " << k.to);
        std::vector<std::string> passed;
        for (const engine::ClipEvent* e : clip.eventsPassed(k.wrap, k.from, k.to, k.fresh))
            passed.push_back(e->message);
        // Comparing whole lists checks order and repeats, not just which events occur.
        EXPECT_EQ(passed, k.passed);
    }
    // Sorting puts "end" last, and its argument, written as the integer 3, must come back as a
    // float, since any_cast throws on another type.
    EXPECT_FLOAT_EQ(std::any_cast<float>(clip.events.back().arg), 3);
}

TEST(AnimationClipTest, ALoopPassedVeryOftenInOneCallGivesItsFirstPassesOnly) {
    // Shorter than a frame by far, or so far into play that a pass no longer moves the time.
    const AnimationClip tiny = engine::parseClip(
        nlohmann::json::parse(R"({ "length": 1e-30, "events": [ { "time": 0, "message": "tick" } ] })"),
        "anim/Tiny.json", "Tiny");
    const AnimationClip second = engine::parseClip(
        nlohmann::json::parse(R"({ "length": 1, "events": [ { "time": 0.5, "message": "tick" } ] })"),
        "anim/Second.json", "Second");
    for (ClipWrap wrap : {ClipWrap::Loop, ClipWrap::PingPong}) {
        // A sixtieth of a second holds about 1.7e28 passes of this clip, so without the cap the
        // call would not finish in any useful time. Some events must still come through.
        std::size_t passed = tiny.eventsPassed(wrap, 0, 1.0 / 60.0, false).size();
        EXPECT_GT(passed, 0u);
        EXPECT_LE(passed, static_cast<std::size_t>(AnimationClip::MaxPassesPerCall));
        EXPECT_LE(tiny.eventsPassed(wrap, 0.3, 0.3 + 1.0 / 60.0, false).size(), // pass 3e29
                  static_cast<std::size_t>(AnimationClip::MaxPassesPerCall));
        // Near 1e17 neighbouring doubles lie 16 apart, so adding a pass of 1 s gives the same
        // number back. The loop has to notice this and stop.
        EXPECT_LE(second.eventsPassed(wrap, 1e17, 1e17 + 100, false).size(),
                  static_cast<std::size_t>(AnimationClip::MaxPassesPerCall));
    }
}

// Holds bare pointers, so the text behind them must outlive the table.
struct BadClip {
    const char* text;
    const char* key; // what the error must name
};

TEST(AnimationClipTest, MalformedFilesNameTheFileAndTheKey) {
    // Far deeper nesting than the parser accepts; it must be refused with an ordinary error. The
    // string is a named local so that the c_str() pointer in the table stays valid for the whole
    // test.
    const std::string deep = R"({ "length": 1, "curves": { "Hips": { "position": )" +
                             std::string(50000, '[') + std::string(50000, ']') + " } } }";
    const BadClip cases[] = {
        {deep.c_str(), "nested deeper than 64 levels at line 1"},
        {R"({ "length": 1, "curves": { "Hips": { "rotation": [[0, [1, 2]]] } } })",
         "key 'curves.Hips.rotation[0]'"},
        {R"({ "length": 1, "curves": { "Hips": { "position": [[0.5, [0, 0, 0]], [0.2, [0, 0, 0]]] } } })",
         "key 'curves.Hips.position[1]': key times must rise"},
        {R"({ "length": 1, "curves": { "Hips": { "scale": [[2, [1, 1, 1]]] } } })",
         "key 'curves.Hips.scale[0]'"},
        {R"({ "length": 1, "curves": { "Hips": { "positon": [[0, [0, 0, 0]]] } } })",
         "key 'curves.Hips.positon'"},
        {R"({ "length": 1, "curves": { "Arm/../Hand": { "position": [[0, [0, 0, 0]]] } } })",
         "key 'curves.Arm/../Hand'"},
        {R"({ "length": 0 })", "key 'length'"},
        {R"({ "length": 1e-50 })", "key 'length'"}, // none at all once stored
        {R"({ "curves": {} })", "key 'length'"},
        {R"({ "length": 1, "wrap": "bounce" })", "key 'wrap'"},
        {R"({ "length": 1, "speed": 2 })", "key 'speed': unknown key"},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "key 'events[0].message'"},
        {R"({ "length": 1, "events": [ { "time": 0.5, "message": "Hit", "arg": [1] } ] })",
         "key 'events[0].arg'"},
        {R"({ "length": 1, )", "malformed JSON at line"},
        {R"({ "length": 1e999 })", "a number too large to read"},
    };
    // Declared before the engine, and so destroyed after it: the folder outlasts the engine that
    // reads from it. A row's index becomes its file name, which ties the two loops together.
    testing_support::TempFolder data;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        data.write("anim/Bad/Clip" + std::to_string(i) + ".json", cases[i].text);
    auto e = testing_support::makeTestEngine({.assetsDir = data.path()});
    engine::ClipLibrary& library = engine::AnimationSystem::of(*e).clips();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string path = "Bad/Clip" + std::to_string(i);
        SCOPED_TRACE(cases[i].text);
        // A new string for each row, so that text left by an earlier failure cannot satisfy the
        // checks.
        std::string error;
        EXPECT_EQ(library.clip(path, error), nullptr);
        // The caller gives a path without folder or extension, but the error has to show the file
        // as it lies under the assets folder.
        EXPECT_NE(error.find("anim/" + path + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(cases[i].key), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist takes the same route, with a null clip and an error naming the
    // file.
    EXPECT_EQ(library.clip("Bad/Missing", error), nullptr);
    EXPECT_NE(error.find("anim/Bad/Missing.json: file not found"), std::string::npos) << error;
}

} // namespace
