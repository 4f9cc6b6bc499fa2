/*
 * Writes scenes and templates into a temporary folder, loads them with a test engine and checks
 * the objects built, the errors logged and what stays in place after a refusal. The JSON names two
 * components registered here: LoaderProbe, whose onWake copies what its references held at that
 * moment, and LoaderMark, which serves as a target for references and calls. Bad files go through
 * one parameterised test fed from a table, while good files, templates and actions have tests of
 * their own. The wake counter is static and outlives each engine, so tests compare it before and
 * after instead of expecting a fixed number.
 */
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/data/scene_manager.h"
#include "engine/data/scene_writer.h"
#include "engine/data/world_hash.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::Engine;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using testing::HasSubstr;
using testing_support::makeTestEngine;
using testing_support::TempFolder;

namespace {

// The handlers differ in what they take: a number, nothing, or text. Bump adds up in value, while
// Ring and Say append to heard, so the order of those calls can be checked as well as their
// effect.
struct LoaderMark : engine::Component {
    int value = 0;
    std::vector<std::string> heard;
    void Bump(int by) { value += by; }
    void Ring() { heard.push_back("ring"); }
    void Say(const std::string& text) { heard.push_back(text); }
};

// One field of every kind; onWake notes what the references held at that moment.
struct LoaderProbe : engine::Component {
    // Shared by all probes in the process and not reset between tests, so only the change across a
    // step means anything.
    static inline int wakes = 0;

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Ref<SceneObject> target;
    Ref<LoaderMark> mark;
    engine::TemplateRef spawn;
    std::vector<float> weights;
    std::vector<Ref<SceneObject>> targets;
    std::vector<engine::ObjectAction> calls;

    // These members are left out of the registration below, so no scene file can set them; only
    // onWake fills them.
    bool woke = false;
    SceneObject* targetAtWake = nullptr;
    LoaderMark* markAtWake = nullptr;
    // Stays -1 when mark was empty at wake, which the default 0 of LoaderMark::value could not
    // show.
    int markValueAtWake = -1;
    std::vector<SceneObject*> targetsAtWake;

    // Plain pointers are copied here because the references themselves, looked at after the load,
    // would not tell whether they were set before or after the wake. Reading mark->value does the
    // same for the target's fields: they must be filled before this probe wakes, even if the
    // target wakes later.
    void onWake() override {
        ++wakes;
        woke = true;
        targetAtWake = target.get();
        markAtWake = mark.get();
        if (mark) markValueAtWake = mark->value;
        for (const auto& t : targets)
            targetsAtWake.push_back(t.get());
    }
};

// FIELD names what a scene file may set and MESSAGE what a "call" in an action may name. The bad
// case that calls 'Rnig' relies on the loader checking calls against this list.
REGISTER_COMPONENT(LoaderMark,
                   FIELD(value),
                   MESSAGE(Bump),
                   MESSAGE(Ring),
                   MESSAGE(Say));
REGISTER_COMPONENT(LoaderProbe,
                   FIELD(flag),
                   FIELD(count),
                   FIELD(speed),
                   FIELD(label),
                   FIELD(v2),
                   FIELD(v3),
                   FIELD(v4),
                   FIELD(turn),
                   FIELD(tint),
                   FIELD(target),
                   FIELD(mark),
                   FIELD(spawn),
                   FIELD(weights),
                   FIELD(targets),
                   FIELD(calls));

// Only lines of level Error are taken, so a warning or a note in the log does not upset a test
// that expects exactly one error.
std::vector<std::string> errorLines(Engine& e) {
    std::vector<std::string> lines;
    for (const auto& line : e.log().captured())
        if (line.level == engine::Log::Level::Error) lines.push_back(line.text);
    return lines;
}

// Compares by the angle between the two, because rounding in the conversion from Euler angles
// would fail an exact comparison.
void expectSameRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LT(engine::math::angle(actual, expected), 0.01f);
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// A crate with a lid and a handle; its probe points at its own lid by a template-local id.
constexpr const char* CrateTemplate = R"({
    "name": "Crate", "position": [1, 0, 0],
    "components": { "LoaderProbe": { "count": 1, "label": "crate", "target": "@lid" } },
    "children": [ { "id": "lid", "name": "Lid" }, { "name": "Body", "children": [ { "name": "Handle" } ] } ]
})";

// ---- malformed files ----

struct BadCase {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;                 // the whole of scenes/Bad.json
    std::vector<std::string> mention; // what the error must say, beside the file name
};

// A scene whose first object is fine, so a loader that built or woke anything before checking would show.
std::string afterGoodObject(const std::string& entry) {
    // The entry becomes the second object of the list, after Early. If the loader built as it
    // read, Early would be findable and its probe would have raised the wake count. Several cases
    // also use the id: as a target for "@early", or to collide with it.
    return R"({ "objects": [ { "id": "early", "name": "Early", "components": { "LoaderProbe": {} } }, )" +
           entry + " ] }";
}

// Takes the inside of the probe's braces without the braces, such as "flag": 1, so each of these
// cases differs in its field alone.
std::string probeEntry(const std::string& fields) {
    return afterGoodObject(R"({ "name": "Crate", "components": { "LoaderProbe": { )" + fields + " } } }");
}

// `inner` inside `levels` pairs of brackets: far deeper than any file needs, as a hostile one may be.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    // For example, "[", "1", "]" and 2 levels give [[1]].
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Well past the 16 steps named in the expected error. The last template is an empty object, so the
// chain ends by itself: neither a loop nor a missing file can be the cause of the refusal, and
// each file is too shallow to meet the nesting limit.
constexpr int TemplateChain = 40; // templates Chain/0 .. Chain/39, each starting from the next

const std::vector<BadCase> badCases = {
    {"MalformedJson", "{\n  \"objects\": [\n    @\n  ]\n}", {"malformed JSON at line 3, column 5"}},
    {"TopLevelNotAnObject", "[1, 2]", {"must be an object"}},
    {"NoObjects", "{}", {"\"objects\" must be a list"}},
    {"UnknownTopLevelKey", R"({ "objects": [], "lights": [] })", {"unknown key 'lights'"}},
    {"CommentNotText", R"({ "comment": 3, "objects": [] })", {"\"comment\" must be text"}},
    {"UnknownObjectKey",
     afterGoodObject(R"({ "name": "Crate", "colour": "#ffffff" })"),
     {"object 'Crate'", "unknown key 'colour'"}},
    {"UnknownComponent",
     afterGoodObject(R"({ "name": "Crate", "components": { "LoaderNope": {} } })"),
     {"object 'Crate'", "unknown component 'LoaderNope'"}},
    {"UnknownFieldInChild",
     afterGoodObject(R"({ "name": "Crate", "children": [
         { "name": "Lid", "components": { "LoaderProbe": { "sped": 1 } } } ] })"),
     {"object 'Crate/Lid'", "field 'LoaderProbe.sped'", "no field 'sped'"}},
    {"TextForNumber",
     probeEntry(R"("speed": "fast")"),
     {"object 'Crate'", "field 'LoaderProbe.speed'", "expected a number"}},
    {"NumberForBool",
     probeEntry(R"("flag": 1)"),
     {"object 'Crate'", "field 'LoaderProbe.flag'", "expected a bool"}},
    {"TwoNumbersForVec3",
     probeEntry(R"("v3": [1, 2])"),
     {"object 'Crate'", "field 'LoaderProbe.v3'", "[x, y, z]"}},
    {"TwoNumbersForPosition",
     afterGoodObject(R"({ "name": "Crate", "position": [1, 2] })"),
     {"object 'Crate'", "field 'position'", "[x, y, z]"}},
    {"FloatForInt", probeEntry(R"("count": 1.5)"), {"field 'LoaderProbe.count'", "expected an integer"}},
    // Wraps to -1 when read as a signed 64-bit number.
    {"IntBeyondRange",
     probeEntry(R"("count": 18446744073709551615)"),
     {"field 'LoaderProbe.count'", "expected an integer"}},
    {"BadColourText", probeEntry(R"("tint": "#12345g")"), {"field 'LoaderProbe.tint'", "colour"}},
    {"BadListElement",
     probeEntry(R"("weights": [1, "x"])"),
     {"field 'LoaderProbe.weights[1]'", "expected a number"}},
    {"LayerOutOfRange",
     afterGoodObject(R"({ "name": "Crate", "layer": 32 })"),
     {"object 'Crate'", "field 'layer'", "0..31"}},
    {"UnknownLayerInMask",
     afterGoodObject(
         R"({ "name": "Crate", "components": { "Camera": { "cullingMask": ["weapon", "wepon"] } } })"),
     {"object 'Crate'", "field 'Camera.cullingMask'", "no layer is named 'wepon'"}},
    {"UnknownLayerName",
     afterGoodObject(R"({ "name": "Crate", "layer": "wepon" })"),
     {"object 'Crate'", "field 'layer'", "no layer is named 'wepon' in layers.json"}},
    {"DanglingReference",
     probeEntry(R"("target": "@nobody")"),
     {"object 'Crate'", "field 'LoaderProbe.target'", "'@nobody' names no object"}},
    {"ReferenceToMissingChild",
     afterGoodObject(R"({ "id": "crate", "name": "Crate", "children": [ { "name": "Lid" } ],
                          "components": { "LoaderProbe": { "target": "@crate/Lid/Nope" } } })"),
     {"object 'Crate'", "field 'LoaderProbe.target'", "no child 'Lid/Nope'"}},
    {"ComponentReferenceWithoutComponent",
     probeEntry(R"("mark": "@early")"),
     {"object 'Crate'", "field 'LoaderProbe.mark'", "has no", "LoaderMark"}},
    {"DuplicateId",
     afterGoodObject(R"({ "id": "early", "name": "Crate" })"),
     {"object 'Crate'", "id 'early' is used twice"}},
    {"MissingTemplate",
     afterGoodObject(R"({ "name": "Crate", "template": "Props/Missing" })"),
     {"object 'Crate'", "field 'template'", "templates/Props/Missing.json"}},
    {"ErrorInsideTemplate",
     afterGoodObject(R"({ "name": "Crate", "template": "Props/Broken" })"),
     {"templates/Props/Broken.json", "object 'Broken'", "field 'LoaderProbe.speed'"}},
    {"TemplateContainsItself",
     afterGoodObject(R"({ "name": "Crate", "template": "Loop/A" })"),
     {"object 'Crate'", "contains itself"}},
    {"OverrideOfMissingDescendant",
     afterGoodObject(R"({ "name": "Crate", "template": "Props/Crate",
                          "overrides": { "Body/Nope": { "active": false } } })"),
     {"object 'Crate'", "no descendant 'Body/Nope'"}},
    {"NumberTooLarge", probeEntry(R"("speed": 1e999)"), {"a number too large to read"}},
    {"DeepFieldValue",
     probeEntry(R"("weights": )" + nested("[", "1", "]", 50000)),
     {"nested deeper than 64 levels at line 1"}},
    {"DeepObjectList",
     R"({ "objects": )" + nested("[", "", "]", 50000) + " }",
     {"nested deeper than 64 levels"}},
    {"DeepChildren",
     afterGoodObject(nested(R"({ "children": [ )", "{}", " ] }", 20000)),
     {"nested deeper than 64 levels"}},
    {"DeepTemplate",
     afterGoodObject(R"({ "name": "Crate", "template": "Props/Deep" })"),
     {"object 'Crate'", "templates/Props/Deep.json: nested deeper than 64 levels"}},
    {"TemplateChainTooLong",
     afterGoodObject(R"({ "name": "Crate", "template": "Chain/0" })"),
     {"object 'Crate'", "templates start from templates more than 16 deep"}},
    {"ActionWithDanglingTarget",
     probeEntry(R"("calls": [{"target": "@nobody", "call": "Ring"}])"),
     {"object 'Crate'", "field 'LoaderProbe.calls[0]'", "'@nobody' names no object"}},
    {"ActionNobodyHandles",
     afterGoodObject(R"({ "id": "bell", "name": "Bell", "components": { "LoaderMark": {},
                          "LoaderProbe": { "calls": [{"target": "@bell", "call": "Ring"},
                                                     {"target": "@bell", "call": "Rnig"}] } } })"),
     {"object 'Bell'", "field 'LoaderProbe.calls[1]'", "nothing on that object handles 'Rnig'"}},
    {"ActionWithoutCall",
     probeEntry(R"("calls": [{"target": "@early"}])"),
     {"field 'LoaderProbe.calls[0]'", "needs the name of a \"call\""}},
    {"ActionWithUnknownKey",
     probeEntry(R"("calls": [{"target": "@early", "call": "Ring", "delay": 1}])"),
     {"field 'LoaderProbe.calls[0]'", "unknown key 'delay'"}},
    {"ActionArgumentNotAValue",
     probeEntry(R"("calls": [{"target": "@early", "call": "Ring", "argument": [1]}])"),
     {"field 'LoaderProbe.calls[0]'", "a bool, a number or text"}},
    {"ResourcePathLeavesFolder",
     probeEntry(R"("spawn": "../Secrets")"),
     {"object 'Crate'", "field 'LoaderProbe.spawn'", "resource path"}},
};

// googletest finds this by argument lookup, so it must stay in the namespace of BadCase. Without
// it a failure would print the raw bytes of the struct instead of the case's name.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class LoaderRejects : public testing::TestWithParam<BadCase> {};

// Loads a good scene, then a bad one over it, and expects one error and no other trace. Every case
// gets the same set of templates, so an entry in the table can name whichever it needs without a
// setup of its own.
TEST_P(LoaderRejects, BadFileLeavesTheLoadedSceneInPlace) {
    TempFolder folder;
    folder.write("build.json", R"({ "scenes": ["Good"] })");
    folder.write("scenes/Good.json",
                 R"({ "objects": [ { "name": "Keeper", "components": { "LoaderProbe": {} } } ] })");
    folder.write("templates/Props/Crate.json", CrateTemplate);
    folder.write("templates/Props/Broken.json",
                 R"({ "name": "Broken", "components": { "LoaderProbe": { "speed": "fast" } } })");
    folder.write("templates/Loop/A.json", R"({ "name": "A", "children": [ { "template": "Loop/B" } ] })");
    folder.write("templates/Loop/B.json", R"({ "name": "B", "children": [ { "template": "Loop/A" } ] })");
    folder.write("templates/Props/Deep.json", nested(R"({ "children": [ )", "{}", " ] }", 5000));
    // Each file starts from the next: Chain/0 names Chain/1, and so on up to Chain/39, which is
    // {}.
    for (int i = 0; i < TemplateChain; ++i)
        folder.write("templates/Chain/" + std::to_string(i) + ".json",
                     i + 1 == TemplateChain ? "{}"
                                            : R"({ "template": "Chain/)" + std::to_string(i + 1) + R"(" })");
    // Gives the loader one known name, so that 'wepon' fails as an unknown layer and not for want
    // of a layers file.
    folder.write("layers.json", R"({ "weapon": 8 })");
    folder.write("scenes/Bad.json", GetParam().text);

    auto e = makeTestEngine({.assetsDir = folder.path()});
    ASSERT_TRUE(e->scenes().loadNow("Good"));
    SceneObject* keeper = e->find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Taken after the good scene has loaded, so the wake of Keeper's own probe is already counted.
    const int wakes = LoaderProbe::wakes;
    const std::size_t components = e->componentCount();
    // From here on the log holds only what the bad load writes, which lets the test demand exactly
    // one error.
    e->log().clearCaptured();

    EXPECT_FALSE(e->scenes().loadNow("Bad"));

    std::vector<std::string> errors = errorLines(*e);
    // Fatal on failure, because errors[0] is read straight after.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("scenes/Bad.json"));
    for (const std::string& part : GetParam().mention)
        EXPECT_THAT(errors[0], HasSubstr(part));

    // A frame is run before looking, so that a scene change put off until the next frame would
    // show too.
    e->frame(1.0 / 60.0);
    EXPECT_EQ(e->scenes().activeName(), "Good");
    ASSERT_EQ(e->activeScene().roots().size(), 1u);
    // Compares the pointer and not the name: a scene torn down and loaded again would also have a
    // Keeper, but at another address or by luck.
    EXPECT_EQ(e->activeScene().roots()[0].get(), keeper);
    EXPECT_EQ(e->find("Early"), nullptr);
    // The counter never goes down, so it betrays even a probe that woke and was destroyed again.
    // The component count covers the other case, components that were built but never woke.
    EXPECT_EQ(LoaderProbe::wakes, wakes);
    EXPECT_EQ(e->componentCount(), components);
}

INSTANTIATE_TEST_SUITE_P(Loader, LoaderRejects, testing::ValuesIn(badCases),
                         [](const testing::TestParamInfo<BadCase>& param) {
                             // Gives each case its own name in place of an index, so one can be
                             // picked by filter, for example the one ending in /DuplicateId.
                             return std::string(param.param.name);
                         });

TEST(Loader, LayersAndLayerMasksByName) {
    TempFolder folder;
    folder.write("build.json", R"({ "scenes": ["Views"] })");
    folder.write("layers.json", R"({ "default": 0, "ignoreCasts": 2, "weapon": 8 })");
    folder.write("scenes/Views.json", R"({ "objects": [
        { "name": "World", "layer": "ignoreCasts", "components": { "Camera": { "cullingMask": { "allBut": ["weapon"] } } } },
        { "name": "Weapon", "layer": "weapon", "components": { "Camera": { "cullingMask": ["weapon", "default"] } } },
        { "name": "Old", "layer": 3, "components": { "Camera": { "cullingMask": 6 } } }
    ] })");
    auto e = makeTestEngine({.assetsDir = folder.path()});
    // The text after << is evaluated only when the assertion fails, so back() is not called on a
    // log that a good load may have left empty.
    ASSERT_TRUE(e->scenes().loadNow("Views")) << e->log().captured().back().text;
    const struct {
        const char* object;
        int layer, mask;
    } expected[] = {{"World", 2, ~(1 << 8)}, {"Weapon", 8, (1 << 8) | 1}, {"Old", 3, 6}};
    // A mask has one bit for each layer. All but weapon (8) is ~(1 << 8), weapon with default (0)
    // is 256 + 1 = 257, and the plain number 6 is taken as it stands. Old sits on layer 3, which
    // has no name in layers.json: numbers need none.
    for (const auto& x : expected) {
        SceneObject* o = e->find(x.object);
        ASSERT_TRUE(o) << x.object;
        EXPECT_EQ(o->layer(), x.layer) << x.object;
        EXPECT_EQ(o->getComponent<engine::Camera>()->cullingMask, x.mask) << x.object;
    }
}

// ---- a good file ----

TEST(Loader, ReadsEveryKindAndWakesWithReferencesSet) {
    // References here point forward in the file, down to a grandchild and back to their own
    // object, so they cannot be resolved while the objects are read one by one. The values avoid
    // the members' defaults where they can, so a field that was skipped shows.
    TempFolder folder;
    folder.write("build.json", R"({ "scenes": ["Good"] })");
    folder.write("templates/Props/Crate.json", CrateTemplate);
    folder.write("layers.json", R"({ "default": 0, "weapon": 8 })");
    // The first probe points at objects and components that come later in the file.
    folder.write("scenes/Good.json", R"({ "objects": [
        { "id": "probe", "name": "Probe", "tag": "Player", "layer": "weapon", "active": true,
          "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [2, 3, 4],
          "components": { "LoaderProbe": {
              "flag": true, "count": -7, "speed": 0.25, "label": "狙击手", "v2": [1, 2], "v3": [3, 4, 5],
              "v4": [6, 7, 8, 9], "turn": [0.6, 0, 0, 0.8], "tint": "#ff8000",
              "target": "@rig/Arm/Hand", "mark": "@rig", "spawn": "Props/Crate",
              "weights": [0.5, 1, 2], "targets": ["@rig", null, "@probe"] } } },
        { "id": "rig", "name": "Rig", "rotation": [0, 0, 3, 4],
          "components": { "LoaderMark": { "value": 42 },
                          "LoaderProbe": { "turn": [90, 0, 0], "tint": [0.1, 0.2, 0.3, 0.5],
                                           "mark": "@rig/Arm" } },
          "children": [ { "name": "Arm", "components": { "LoaderMark": { "value": 7 } },
                          "children": [ { "name": "Hand" } ] } ] }
    ] })");
    auto e = makeTestEngine({.assetsDir = folder.path()});
    ASSERT_TRUE(e->scenes().loadNow("Good")) << e->log().captured().back().text;

    SceneObject* probeObject = e->find("Probe");
    SceneObject* rig = e->find("Rig");
    SceneObject* arm = e->find("Rig/Arm");
    SceneObject* hand = e->find("Rig/Arm/Hand");
    ASSERT_TRUE(probeObject && rig && arm && hand);

    EXPECT_EQ(probeObject->tag(), "Player");
    EXPECT_EQ(probeObject->layer(), 8);
    EXPECT_TRUE(probeObject->activeSelf());
    EXPECT_EQ(probeObject->transform().localPosition(), Vec3(1, 2, 3));
    // Three numbers are Euler angles in degrees, four are a quaternion; the rig's rotation below
    // uses the second form.
    expectSameRotation(probeObject->transform().localRotation(), engine::math::fromEuler({10, 20, 30}));
    EXPECT_EQ(probeObject->transform().localScale(), Vec3(2, 3, 4));
    // Normalised from [0, 0, 3, 4].
    expectSameRotation(rig->transform().localRotation(), Quat(0.8f, 0, 0, 0.6f));

    auto* p = probeObject->getComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "狙击手");
    EXPECT_EQ(p->v2, Vec2(1, 2));
    EXPECT_EQ(p->v3, Vec3(3, 4, 5));
    EXPECT_EQ(p->v4, Vec4(6, 7, 8, 9));
    // The file writes x, y, z, w, but the constructor takes w first: [0.6, 0, 0, 0.8] becomes
    // Quat(0.8, 0.6, 0, 0).
    expectSameRotation(p->turn, Quat(0.8f, 0.6f, 0, 0));
    // Hex 80 is 128, hence 128 / 255, and alpha is 1 when the text gives only three pairs.
    EXPECT_EQ(p->tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(p->target.get(), hand);
    // The file names just the object, "@rig"; the type of the field picks the component on it. Arm
    // has a LoaderMark too, which must not be taken instead.
    EXPECT_EQ(p->mark.get(), rig->getComponent<LoaderMark>());
    EXPECT_EQ(p->spawn.path, "Props/Crate");
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1, 2}));
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), rig);
    // A null in the list becomes an empty reference that keeps its place, so the indexes after it
    // do not shift.
    EXPECT_EQ(p->targets[1].get(), nullptr);
    EXPECT_EQ(p->targets[2].get(), probeObject);

    auto* q = rig->getComponent<LoaderProbe>();
    ASSERT_NE(q, nullptr);
    expectSameRotation(q->turn, engine::math::angleAxis(90, engine::math::Right));
    EXPECT_EQ(q->tint, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(q->mark.get(), arm->getComponent<LoaderMark>());

    // Both woke before the objects they point at, yet saw every reference and its fields.
    EXPECT_EQ(p->targetAtWake, hand);
    EXPECT_EQ(p->markAtWake, rig->getComponent<LoaderMark>());
    EXPECT_EQ(p->markValueAtWake, 42);
    EXPECT_EQ(p->targetsAtWake, (std::vector<SceneObject*>{rig, nullptr, probeObject}));
    EXPECT_EQ(q->markAtWake, arm->getComponent<LoaderMark>());
    EXPECT_EQ(q->markValueAtWake, 7);
}

// ---- templates ----

class LoaderTemplates : public testing::Test {
protected:
    // The id "lid" is used by the scene, the crate and the shed on purpose: ids belong to the file
    // that writes them, so this is no duplicate, and each "@lid" must find the one of its own
    // file. Tests may add further files to the folder after the engine is made, as long as they do
    // so before the load that reads them.
    void SetUp() override {
        folder.write("build.json", R"({ "scenes": ["Yard"] })");
        folder.write("templates/Props/Crate.json", CrateTemplate);
        // Its own "lid" id names the shed itself; the crate inside keeps its own "lid".
        folder.write("templates/Props/Shed.json", R"({
            "id": "lid", "name": "Shed", "components": { "LoaderProbe": { "target": "@lid" } },
            "children": [ { "name": "Inside", "template": "Props/Crate",
                            "components": { "LoaderProbe": { "count": 3 } } } ] })");
        folder.write("scenes/Yard.json", R"({ "objects": [
            { "id": "lid", "name": "SceneLid" },
            { "name": "CrateA", "template": "Props/Crate", "position": [5, 0, 0],
              "components": { "LoaderProbe": { "count": 9 }, "LoaderMark": { "value": 7 } },
              "overrides": { "Body/Handle": { "name": "Grip",
                                              "components": { "LoaderProbe": { "target": "@lid" } },
                                              "children": [ { "name": "Strap", "template": "Props/Crate" } ] } } },
            { "template": "Props/Crate" },
            { "template": "Props/Shed" }
        ] })");
        e = makeTestEngine({.assetsDir = folder.path()});
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the folder is still there while the engine shuts down.
    TempFolder folder;
    std::unique_ptr<Engine> e;
};

// The four roots come in the order of the file, and the two without a name of their own take the
// template's. What an entry does not mention must stay as the template has it, so count changes to
// 9 while label remains "crate".
TEST_F(LoaderTemplates, EntriesStartFromTheTemplateAndOverrideIt) {
    ASSERT_TRUE(e->scenes().loadNow("Yard")) << e->log().captured().back().text;
    const auto& roots = e->activeScene().roots();
    ASSERT_EQ(roots.size(), 4u);
    SceneObject* sceneLid = roots[0].get();
    SceneObject* crateA = roots[1].get();
    SceneObject* plain = roots[2].get();
    SceneObject* shed = roots[3].get();

    EXPECT_EQ(crateA->name(), "CrateA");
    EXPECT_EQ(crateA->transform().localPosition(), Vec3(5, 0, 0));
    ASSERT_EQ(crateA->getComponents<LoaderProbe>().size(), 1u); // edited, not added again
    auto* a = crateA->getComponent<LoaderProbe>();
    EXPECT_EQ(a->count, 9);
    EXPECT_EQ(a->label, "crate");
    ASSERT_NE(crateA->getComponent<LoaderMark>(), nullptr);
    EXPECT_EQ(crateA->getComponent<LoaderMark>()->value, 7);
    // The template's "@lid" is its own lid, though the scene has an object with that id too.
    EXPECT_EQ(a->target.get(), crateA->findChild("Lid"));
    EXPECT_EQ(a->targetAtWake, crateA->findChild("Lid"));

    // The override is addressed by the name in the template, Body/Handle, and gives a new one;
    // afterwards only the path Body/Grip leads to the object.
    EXPECT_EQ(crateA->findChild("Body/Handle"), nullptr);
    SceneObject* grip = crateA->findChild("Body/Grip");
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(grip->getComponent<LoaderProbe>(), nullptr);
    EXPECT_EQ(grip->getComponent<LoaderProbe>()->targetAtWake, sceneLid); // the scene's own "@lid"
    // An override adds children to the descendant, templates among them, after its own.
    SceneObject* strap = grip->findChild("Strap");
    ASSERT_NE(strap, nullptr);
    // Strap is a second crate inside the first, so its "@lid" must find its own Lid and not that
    // of CrateA around it.
    EXPECT_EQ(strap->getComponent<LoaderProbe>()->targetAtWake, strap->findChild("Lid"));

    EXPECT_EQ(plain->name(), "Crate");
    EXPECT_EQ(plain->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(plain->getComponent<LoaderProbe>()->count, 1);
    EXPECT_EQ(plain->getComponent<LoaderProbe>()->targetAtWake, plain->findChild("Lid"));

    // In the shed's file "lid" is the id of the root, so the reference comes back to the shed
    // itself and not to the Lid of the crate inside.
    EXPECT_EQ(shed->getComponent<LoaderProbe>()->targetAtWake, shed);
    SceneObject* inside = shed->findChild("Inside");
    ASSERT_NE(inside, nullptr);
    auto* nested = inside->getComponent<LoaderProbe>();
    ASSERT_NE(nested, nullptr);
    // The shed's file overrides only count on the crate within it; the label and the reference
    // still come from the crate's file, one template further down.
    EXPECT_EQ(nested->count, 3);
    EXPECT_EQ(nested->label, "crate");
    EXPECT_EQ(nested->targetAtWake, inside->findChild("Lid"));
}

// References into a template instance see the names and components its overrides give.
TEST_F(LoaderTemplates, ReferencesFollowWhatOverridesRenameAndAdd) {
    // This scene is not listed in build.json, yet it loads by name. Handle has no LoaderMark in
    // the template, so "mark" can only resolve if references are checked after the overrides are
    // applied.
    folder.write("scenes/Renamed.json", R"({ "objects": [
        { "id": "c", "template": "Props/Crate",
          "overrides": { "Body/Handle": { "name": "Grip", "components": { "LoaderMark": { "value": 5 } } } } },
        { "name": "Pointer", "components": { "LoaderProbe": { "target": "@c/Body/Grip", "mark": "@c/Body/Grip" } } }
    ] })");
    ASSERT_TRUE(e->scenes().loadNow("Renamed")) << e->log().captured().back().text;
    SceneObject* grip = e->activeScene().roots()[0]->findChild("Body/Grip");
    ASSERT_NE(grip, nullptr);
    auto* pointer = e->activeScene().roots()[1]->getComponent<LoaderProbe>();
    EXPECT_EQ(pointer->target.get(), grip);
    EXPECT_EQ(pointer->mark.get(), grip->getComponent<LoaderMark>());

    // The old name is gone once renamed: found while checking, so nothing is built.
    folder.write("scenes/Stale.json", R"({ "objects": [
        { "id": "c", "template": "Props/Crate", "overrides": { "Body/Handle": { "name": "Grip" } } },
        { "name": "Pointer", "components": { "LoaderProbe": { "target": "@c/Body/Handle" } } }
    ] })");
    EXPECT_FALSE(e->scenes().loadNow("Stale"));
    EXPECT_TRUE(e->log().contains("scenes/Stale.json: object 'Pointer', field 'LoaderProbe.target'"));
    EXPECT_TRUE(e->log().contains("no child 'Body/Handle'"));
    // The refused load leaves the earlier scene active, as with the bad files above.
    EXPECT_EQ(e->scenes().activeName(), "Renamed");
    e->log().clearCaptured();
}

// No scene is loaded here: the tag is read from the template files alone. Plain writes no tag and
// takes "Cargo" from the template it starts from, while Retagged puts its own "Mail" over the same
// base. Crate has neither a tag nor a base, which gives "Untagged".
TEST_F(LoaderTemplates, ATemplatesTagIsItsOwnElseItsBasesElseUntagged) {
    folder.write("templates/Props/Tagged.json", R"({ "name": "Tagged", "tag": "Cargo" })");
    folder.write("templates/Props/Plain.json", R"({ "template": "Props/Tagged", "name": "Plain" })");
    folder.write("templates/Props/Retagged.json", R"({ "template": "Props/Tagged", "tag": "Mail" })");
    EXPECT_EQ(e->scenes().templateTag("Props/Tagged"), "Cargo");
    EXPECT_EQ(e->scenes().templateTag("Props/Plain"), "Cargo");
    EXPECT_EQ(e->scenes().templateTag("Props/Retagged"), "Mail");
    EXPECT_EQ(e->scenes().templateTag("Props/Crate"), "Untagged");
    // A missing template gives no value at all, so a caller can tell it from one that is merely
    // untagged.
    EXPECT_EQ(e->scenes().templateTag("Props/Missing"), std::nullopt);
    EXPECT_TRUE(e->log().contains("template 'Props/Missing' has no tag to read"));
    e->log().clearCaptured();
}

TEST_F(LoaderTemplates, InstantiateGivesAWokenTreeAtTheWorldPose) {
    ASSERT_TRUE(e->scenes().loadNow("Yard"));
    SceneObject* holder = e->createObject("Holder");
    // The holder is moved, turned and scaled so that a world pose cannot be mistaken for a local
    // one. Taken as local, (0, 0, 5) would be doubled by the scale and end up 10 units from the
    // holder, not at world (0, 0, 5).
    holder->transform().setPosition({10, 0, 0});
    holder->transform().setRotation(engine::math::angleAxis(90, engine::math::Up));
    holder->transform().setLocalScale({2, 2, 2});
    const Quat turn = engine::math::angleAxis(45, engine::math::Right);

    SceneObject* crate = e->scenes().instantiate("Props/Crate", Vec3(0, 0, 5), turn, holder);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent(), holder);
    expectNear(crate->transform().position(), {0, 0, 5});
    expectSameRotation(crate->transform().rotation(), turn);
    auto* probe = crate->getComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    // No frame has run since the call, so instantiate itself must wake the tree, with its
    // references already set, before it returns.
    EXPECT_TRUE(probe->woke);
    EXPECT_EQ(probe->targetAtWake, crate->findChild("Lid"));

    // Without a pose the template's own stays, relative to the parent.
    SceneObject* kept = e->scenes().instantiate("Props/Crate", holder);
    ASSERT_NE(kept, nullptr);
    // Local this time: the crate sits at (1, 0, 0) within the holder, whose own position, turn and
    // scale still apply on top.
    EXPECT_EQ(kept->transform().localPosition(), Vec3(1, 0, 0));

    e->log().clearCaptured();
    // Counted before the failing call, to show that a refusal leaves no half-built child under the
    // parent.
    const std::size_t children = holder->childCount();
    EXPECT_EQ(e->scenes().instantiate("Props/Missing", Vec3(0), Quat(1, 0, 0, 0), holder), nullptr);
    std::vector<std::string> errors = errorLines(*e);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Props/Missing"));
    EXPECT_EQ(holder->childCount(), children);
}

// ---- actions ----

TEST(Loader, ActionsCallTheirTargetsAndAreWrittenBackAndHashed) {
    // Follows actions the whole way: read from a scene, called, hashed, written back to JSON, and
    // called once more after their target is gone. Caller comes from a template, so
    // "@bell/Clapper" has to reach a child that the scene file itself never writes.
    TempFolder folder;
    folder.write("build.json", R"({ "scenes": ["Bells"] })");
    folder.write("templates/Props/Bell.json", R"({ "name": "Bell", "children": [
        { "name": "Clapper", "components": { "LoaderMark": { "value": 1 } } } ] })");
    // Calls into the object itself and into a template instance's child; the second object calls
    // in from outside.
    folder.write("scenes/Bells.json", R"({ "objects": [
        { "id": "bell", "name": "Caller", "template": "Props/Bell",
          "components": { "LoaderMark": {}, "LoaderProbe": { "calls": [
              { "target": "@bell", "call": "Ring" },
              { "target": "@bell/Clapper", "call": "Bump", "argument": 4 },
              { "target": "@bell", "call": "Bump", "argument": 2.0 },
              { "target": "@bell", "call": "Say", "argument": "狙击" } ] } } },
        { "name": "Other", "components": { "LoaderProbe": { "calls": [
              { "target": "@bell/Clapper", "call": "Bump", "argument": 10 } ] } } }
    ] })");
    auto e = makeTestEngine({.assetsDir = folder.path()});
    ASSERT_TRUE(e->scenes().loadNow("Bells")) << e->log().captured().back().text;
    SceneObject* caller = e->find("Caller");
    ASSERT_TRUE(caller);
    auto* mark = caller->getComponent<LoaderMark>();
    auto* clapper = e->find("Caller/Clapper")->getComponent<LoaderMark>();
    auto* probe = caller->getComponent<LoaderProbe>();
    auto* other = e->find("Other")->getComponent<LoaderProbe>();
    ASSERT_TRUE(mark && clapper && probe && other);
    ASSERT_EQ(probe->calls.size(), 4u);
    EXPECT_EQ(probe->calls[1].target.get(), &clapper->object());

    const std::uint64_t before = engine::worldHash(*e);
    // Runs the four calls of Caller in list order. Its own mark hears "ring" and then the text,
    // and goes from 0 to 2. Clapper starts at 1 from the template and gains 4, making 5; it would
    // be 15 if Other's call had run as well.
    engine::invokeAll(probe->calls);
    EXPECT_EQ(mark->heard, (std::vector<std::string>{"ring", "狙击"}));
    EXPECT_EQ(mark->value, 2); // a whole number written as 2.0 still reaches an int parameter
    EXPECT_EQ(clapper->value, 5);

    probe->calls[0].call = "Say";
    EXPECT_NE(engine::worldHash(*e), before);

    // The second argument is the id the entry is written under. Targets inside the object come out
    // relative to it, so Clapper is written as "@bell/Clapper", the same text the scene had.
    const nlohmann::ordered_json written = engine::writeObjectEntry(*caller, "bell");
    const auto& calls = written["components"]["LoaderProbe"]["calls"];
    // Comparing the exact text works because ordered_json keeps keys in the order they were added,
    // here target, call, argument.
    EXPECT_EQ(calls[1].dump(), R"({"target":"@bell/Clapper","call":"Bump","argument":4})");
    // The action came without an argument and is written without the key, rather than with a null.
    EXPECT_FALSE(calls[0].contains("argument"));
    EXPECT_EQ(calls[3]["argument"], "狙击");

    // A target destroyed since loading is skipped.
    e->destroy(clapper->object());
    // Lets the destruction finish before the call is made. Other's single action then points at an
    // object that no longer exists, and invoking it must pass over the empty reference.
    e->frame(1.0 / 60.0);
    engine::invokeAll(other->calls);
    EXPECT_EQ(e->find("Caller/Clapper"), nullptr);
}

} // namespace
