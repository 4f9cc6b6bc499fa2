/*
 * Checks field values written in JSON and stores them in typed memory. The two main functions work
 * as a pair: checkValue returns an empty string or a message for the user, and assignValue then
 * converts without checking again, so it must be given only values that passed for the same kind
 * and the same names. References are checked for form here but not stored, as they are resolved
 * elsewhere. A new field kind needs a case in both switches.
 */
#include "engine/data/field_json.h"

#include "engine/data/assets.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace engine {

using nlohmann::json;

namespace {

// Integers are tested before numbers in general, because the library's is_number() is true for
// them as well.
std::string typeOf(const json& v) {
    if (v.is_boolean()) return "a bool";
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

std::string expected(std::string_view what, const json& v) {
    return "expected " + std::string(what) + ", got " + typeOf(v) + " " + quoteJson(v);
}

// Tests the count and that each element is a number; fixed-size vectors pass the same minimum and
// maximum, rotations and colours allow 3 or 4.
std::string checkNumbers(const json& v, std::size_t minCount, std::size_t maxCount, std::string_view what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return expected(what, v);
    for (const json& e : v)
        if (!e.is_number()) return expected(what, v);
    return {};
}

// With a null `out` it only validates, which is how checkValue uses it. "#ff8000" gives 1, 128/255
// (about 0.5), 0 and alpha 1; a fourth pair of digits sets alpha.
bool hexColour(const std::string& s, Color* out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    if (out) *out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}

const char* const ActionShape = "an action {\"target\": \"@id\", \"call\": \"Name\", \"argument\": value}";

std::string checkAction(const json& v) {
    if (!v.is_object()) return expected(ActionShape, v);
    // Refuses unknown keys, so that a misspelt "argument" is reported instead of silently dropped.
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "call" && key != "argument")
            return "unknown key '" + key + "' in " + ActionShape;
    // Presence is tested before each [] because v is const, and the library doesn't allow [] with
    // a missing key on a const object. A size of at least 2 means '@' and one character more.
    if (!v.contains("target") || !v["target"].is_string() || v["target"].get<std::string>().size() < 2 ||
        v["target"].get<std::string>()[0] != '@')
        return "the action needs a \"target\" reference \"@id\", got " + quoteJson(v);
    if (!v.contains("call") || !v["call"].is_string() || v["call"].get<std::string>().empty())
        return "the action needs the name of a \"call\", got " + quoteJson(v);
    // An explicit null argument is refused; to give no argument, the key is left out.
    if (v.contains("argument") && !v["argument"].is_boolean() && !v["argument"].is_number() &&
        !v["argument"].is_string())
        return "an action's argument is a bool, a number or text, got " + quoteJson(v["argument"]);
    return {};
}

// The JSON type picks the type stored: true becomes a bool, 3 an int, 0.5 a float. An integer too
// large for int, such as 3000000000, becomes a float. What is left must be text, as checkAction
// allows nothing else.
ActionArgument actionArgument(const json& v) {
    if (!v.contains("argument")) return {};
    const json& a = v["argument"];
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_number_integer() && a.get<long long>() >= INT32_MIN && a.get<long long>() <= INT32_MAX)
        return a.get<int>();
    if (a.is_number()) return a.get<float>();
    return a.get<std::string>();
}

} // namespace

bool isReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef;
}

std::string quoteJson(const json& value) {
    std::string s = value.dump();
    // Keeps quotes to 40 characters at most: 37 of the value and three dots.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

std::string checkValue(FieldKind kind, const json& v, const EnumNameTable* names) {
    switch (kind) {
    // `names` must not be null for this kind. A number is accepted only if it, too, has a name in
    // the table.
    case FieldKind::Enum: {
        if (v.is_string() && names->value(v.get<std::string>())) return "";
        if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX &&
            names->name(v.get<int>()))
            return "";
        return "expected one of " + names->list() + ", got " + quoteJson(v);
    }
    case FieldKind::Bool:
        return v.is_boolean() ? "" : expected("a bool", v);
    case FieldKind::LayerMask: // names are turned into bits by the loader, which knows the layers
    case FieldKind::Int:
        // Read as signed, unsigned numbers above the signed 64-bit range would wrap into range.
        if (v.is_number_unsigned())
            return v.get<std::uint64_t>() <= INT32_MAX ? "" : expected("an integer", v);
        if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
            return "";
        return expected("an integer", v);
    case FieldKind::Float:
        return v.is_number() ? "" : expected("a number", v);
    case FieldKind::Text:
        return v.is_string() ? "" : expected("text", v);
    case FieldKind::Vector2:
        return checkNumbers(v, 2, 2, "[x, y]");
    case FieldKind::Vector3:
        return checkNumbers(v, 3, 3, "[x, y, z]");
    case FieldKind::Vector4:
        return checkNumbers(v, 4, 4, "[x, y, z, w]");
    case FieldKind::Rotation:
        return checkNumbers(v, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    case FieldKind::Colour:
        if (v.is_string())
            return hexColour(v.get<std::string>(), nullptr) ? "" : expected("a colour \"#rrggbb\"", v);
        return checkNumbers(v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        // Null is a valid reference to nothing; otherwise '@' must be followed by at least one
        // character. Whether the target exists is not checked here.
        if (v.is_null()) return "";
        if (v.is_string() && v.get<std::string>().size() > 1 && v.get<std::string>()[0] == '@') return "";
        return expected("a reference \"@id\"", v);
    case FieldKind::Template:
    case FieldKind::Sound:
    case FieldKind::Picture:
        // Empty text is accepted along with well-formed paths. Only the form is checked, so a path
        // to a missing file passes.
        if (v.is_string() &&
            (v.get<std::string>().empty() || Assets::validResourcePath(v.get<std::string>())))
            return "";
        return expected("a resource path like \"Folder/Name\"", v);
    case FieldKind::Action:
        return checkAction(v);
    // The message is not empty, so a list handed over whole counts as an error; the caller has to
    // pass each element with the element's kind.
    case FieldKind::List:
        return "lists are checked element by element";
    }
    return "unknown kind";
}

Vec3 vec3FromJson(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Any size but 3 is read as four numbers, so the value must have passed checkValue for a rotation.
Quat rotationFromJson(const json& v) {
    if (v.size() == 3) return math::fromEuler(vec3FromJson(v));
    // Files put w last while the constructor takes it first, hence the index 3 at the front.
    Quat q(v[3].get<float>(), v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    float len = glm::length(q);
    // Scales to unit length, so [0, 0, 0, 2] becomes the identity. A length near zero can't be
    // divided by and gives the identity too.
    return len > 1e-6f ? q / len : Quat(1, 0, 0, 0);
}

// `storage` must point to an object of exactly the type cast to for the kind; nothing checks this.
// Enumerations and layer masks are both written as int.
void assignValue(FieldKind kind, void* storage, const json& v, const EnumNameTable* names) {
    switch (kind) {
    // The lookup result is dereferenced without a test, which holds only because checkValue found
    // the name in the same table.
    case FieldKind::Enum:
        *static_cast<int*>(storage) = v.is_string() ? *names->value(v.get<std::string>()) : v.get<int>();
        break;
    case FieldKind::Bool:
        *static_cast<bool*>(storage) = v.get<bool>();
        break;
    case FieldKind::Int:
    // Only the number form arrives here; layer names must have been turned into bits beforehand.
    case FieldKind::LayerMask:
        *static_cast<int*>(storage) = v.get<int>();
        break;
    case FieldKind::Float:
        *static_cast<float*>(storage) = v.get<float>();
        break;
    case FieldKind::Text:
        *static_cast<std::string*>(storage) = v.get<std::string>();
        break;
    case FieldKind::Vector2:
        *static_cast<Vec2*>(storage) = {v[0].get<float>(), v[1].get<float>()};
        break;
    case FieldKind::Vector3:
        *static_cast<Vec3*>(storage) = vec3FromJson(v);
        break;
    case FieldKind::Vector4:
        *static_cast<Vec4*>(storage) = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                        v[3].get<float>()};
        break;
    case FieldKind::Rotation:
        *static_cast<Quat*>(storage) = rotationFromJson(v);
        break;
    case FieldKind::Colour: {
        Color c;
        if (v.is_string())
            hexColour(v.get<std::string>(), &c);
        else
            c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                 v.size() > 3 ? v[3].get<float>() : 1.0f};
        *static_cast<Color*>(storage) = c;
        break;
    }
    case FieldKind::Template:
        static_cast<TemplateRef*>(storage)->path = v.get<std::string>();
        break;
    case FieldKind::Sound:
        static_cast<SoundRef*>(storage)->path = v.get<std::string>();
        break;
    case FieldKind::Picture:
        static_cast<PictureRef*>(storage)->path = v.get<std::string>();
        break;
    case FieldKind::Action: {
        auto& action = *static_cast<ObjectAction*>(storage);
        action.call = v["call"].get<std::string>();
        action.argument = actionArgument(v);
        break; // the target is resolved by the instantiator
    }
    // Leaves the storage untouched, so the field keeps its earlier value until the reference is
    // resolved.
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::List:
        break; // resolved by the instantiator
    }
}

} // namespace engine
