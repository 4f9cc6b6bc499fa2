// Every registered field of every component type survives being written to a scene file and
// read back: a field missing from a table, a kind the loader or the writer mishandles, or an
// enumeration value without a name shows here.

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"
#include "engine/data/scene_writer.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The name of a message something on `target` handles, adding a component that handles one if needed:
// the loader checks that an action's call is handled.
std::string callOn(SceneObject& target) {
    // A handler already present is preferred, so target gains a component only when nothing on it
    // handles any message.
    for (const auto& c : target.components())
        if (!c->type().handlers().empty()) return c->type().handlers().front().name;
    for (const ComponentType* t : ComponentRegistry::all())
        if (!t->abstract() && !t->handlers().empty()) {
            target.addComponent(*t);
            return t->handlers().front().name;
        }
    return "Nothing";
}

// Gives the field a value of its kind other than the one it has (its default).
void setOther(FieldKind kind, const FieldInfo& f, void* p, SceneObject& target) {
    switch (kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(p) = !*static_cast<bool*>(p);
        break;
    // A layer mask is stored as a plain int, so both kinds share the cast and the offset.
    case FieldKind::Int:
    case FieldKind::LayerMask:
        *static_cast<int*>(p) += 7;
        break;
    case FieldKind::Float:
        *static_cast<float*>(p) += 1.5f;
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(p) += "probe";
        break;
    case FieldKind::Vector2:
        *static_cast<Vec2*>(p) += Vec2(1, 2);
        break;
    case FieldKind::Vector3:
        *static_cast<Vec3*>(p) += Vec3(1, 2, 3);
        break;
    case FieldKind::Vector4:
        *static_cast<Vec4*>(p) += Vec4(1, 2, 3, 4);
        break;
    // Composed with a further rotation instead of adding to its four numbers, which keeps a unit
    // quaternion a unit quaternion.
    case FieldKind::Rotation:
        *static_cast<Quat*>(p) = *static_cast<Quat*>(p) * math::fromEuler(Vec3(10, 20, 30));
        break;
    case FieldKind::Colour:
        *static_cast<Color*>(p) = Color{0.25f, 0.5f, 0.75f, 0.5f};
        break;
    case FieldKind::ObjectRef:
        *static_cast<Ref<SceneObject>*>(p) = &target;
        break;
    case FieldKind::ComponentRef: {
        // The search runs over all of target's components, so with several that fit the last one
        // is assigned. provideTarget has run before this and added one where a registered type
        // allows it.
        Component* accepted = nullptr;
        for (const auto& c : target.components())
            if (f.refAccepts(*c)) accepted = c.get();
        // A reference to a type that nothing registered derives from stays empty: read back as such.
        if (accepted) f.refAssign(p, accepted);
        break;
    }
    // The path names the template that the test writes to its temporary assets folder.
    case FieldKind::Template:
        static_cast<TemplateRef*>(p)->path = "Probe/Thing";
        break;
    case FieldKind::Sound:
        static_cast<SoundRef*>(p)->path = "Probe/Sound";
        break;
    case FieldKind::Picture:
        static_cast<PictureRef*>(p)->path = "Probe/Picture";
        break;
    // An enumeration is held as an int. With a single named value there is nothing else to pick,
    // and the default stays.
    case FieldKind::Enum: {
        int& v = *static_cast<int*>(p);
        ASSERT_TRUE(f.enumNames->name(v)) << f.name << ": the default value " << v << " has no name";
        for (const EnumName& e : f.enumNames->entries())
            if (e.value != v) {
                v = e.value;
                // v is a reference to the field, so going on would compare against the new value.
                // With values 0 and 1 and a default of 1, the first entry sets 0 and the next
                // would set 1 again.
                break;
            }
        break;
    }
    case FieldKind::Action: {
        auto& a = *static_cast<ObjectAction*>(p);
        a.target = &target;
        a.call = callOn(target);
        a.argument = 3;
        break;
    }
    // The test passes a list's element kind and calls this once per element, so a list itself
    // needs no change here.
    case FieldKind::List:
        break;
    }
}

// A component the reference field can point at, added to `target` unless one is there.
void provideTarget(const FieldInfo& f, SceneObject& target) {
    for (const auto& c : target.components())
        if (f.refAccepts(*c)) return;
    // Types without a sample are passed over. If none fits, target is left as it was and setOther
    // leaves the reference empty.
    for (const ComponentType* t : ComponentRegistry::all())
        if (const Component* sample = t->sample(); sample && f.refAccepts(*sample)) {
            target.addComponent(*t);
            return;
        }
}

bool sameJson(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    // Numbers are compared first, with a tolerance, since a float can shift slightly on its way
    // through text. An integer and a float of equal value also count as the same, so 3 matches
    // 3.0.
    if (a.is_number_float() || b.is_number_float())
        return a.is_number() && b.is_number() && std::fabs(a.get<double>() - b.get<double>()) < 1e-5;
    if (a.is_array() || a.is_object()) {
        // Equal sizes are what lets the loop below test only i against its end.
        if (a.type() != b.type() || a.size() != b.size()) return false;
        auto i = a.begin();
        auto j = b.begin();
        // Objects are walked in step, so their keys must also come in the same order. key() is
        // valid on object iterators only, hence the is_object() test before it.
        for (; i != a.end(); ++i, ++j)
            if ((a.is_object() && i.key() != j.key()) || !sameJson(*i, *j)) return false;
        return true;
    }
    return a == b;
}

} // namespace

TEST(FieldRoundTrip, EveryFieldOfEveryComponentSurvivesASceneFile) {
    testing_support::TempFolder assets;
    assets.write("templates/Probe/Thing.json", R"({"name": "Thing"})");
    testing_support::TestEngineOptions options;
    options.assetsDir = assets.path();
    auto e = testing_support::makeTestEngine(options);
    for (const ComponentType* type : ComponentRegistry::all()) {
        if (type->abstract()) continue;
        SCOPED_TRACE(type->name());
        SceneObject* probe = e->createUnderConstruction("Probe", nullptr);
        SceneObject* child = e->createUnderConstruction("Child", probe);
        Component* c = probe->addComponent(*type);
        ASSERT_TRUE(c);
        for (const FieldInfo& f : type->fields()) {
            void* storage = f.address(*c);
            // For a list the element kind decides which value is written and whether a target
            // component is needed.
            const FieldKind kind = f.kind == FieldKind::List ? f.element : f.kind;
            if (kind == FieldKind::ComponentRef) provideTarget(f, *child);
            if (f.kind != FieldKind::List) {
                setOther(kind, f, storage, *child);
                continue;
            }
            // Resized before the element addresses are taken, as growing a list can move its
            // storage.
            f.listResize(storage, 2);
            for (std::size_t i = 0; i < 2; ++i)
                setOther(kind, f, f.listElement(storage, i), *child);
        }
        // Both objects are written only after the last field is set, because provideTarget and
        // callOn may have added components to the child along the way.
        nlohmann::ordered_json written = writeObjectEntry(*probe, "probe");
        written["children"] = nlohmann::ordered_json::array({writeObjectEntry(*child, "child")});
        // Dumping to text and parsing again puts the values through the same number formatting and
        // string escaping as a file on disk.
        const nlohmann::json doc =
            nlohmann::json::parse(nlohmann::ordered_json{{"objects", {written}}}.dump());

        Prototype proto = compilePrototype(doc, "probe.json", false, e->assets());
        std::vector<SceneObject*> loaded = buildPrototype(*e, proto, nullptr, nullptr);
        ASSERT_EQ(loaded.size(), 1u);
        // The loaded object is written out again, so both sides are compared as JSON and no field
        // kind needs its own comparison.
        const nlohmann::ordered_json reread = writeObjectEntry(*loaded[0], "probe");
        for (const FieldInfo& f : type->fields()) {
            SCOPED_TRACE(f.name);
            const auto& before = written["components"][type->name()];
            const auto& after = reread["components"][type->name()];
            // Must stop the test here: reread is const, and looking up a missing key in a const
            // JSON object is undefined.
            ASSERT_TRUE(after.contains(f.name));
            EXPECT_TRUE(sameJson(before[f.name], after[f.name]))
                << "written " << before[f.name].dump() << ", read back " << after[f.name].dump();
        }
        e->discardUnderConstruction(*loaded[0]);
        e->discardUnderConstruction(*probe);
    }
}
