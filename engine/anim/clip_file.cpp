/*
 * Turns a parsed JSON document into an AnimationClip, or throws DataError at the first thing
 * wrong. read() checks the top-level keys, takes name, length and wrap, then hands the curves and
 * events to their own methods, which add to the same clip. Length has to come before both, since
 * their times are checked against it. Errors carry a key path built up on the way down, such as
 * curves.Arm.rotation[0].
 */
#include "engine/anim/clip_file.h"

#include "engine/data/assets.h"
#include "engine/data/field_json.h"
#include "engine/data/prototype.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

// Keys outside these sets are refused, so a misspelt one is reported instead of leaving its
// setting at the default.
const std::set<std::string, std::less<>> ClipKeys = {"name", "length", "wrap", "curves", "events"};
const std::set<std::string, std::less<>> CurveKeys = {"position", "rotation", "scale"};
const std::set<std::string, std::less<>> EventKeys = {"time", "message", "arg"};

// Serves one document: it keeps the file name by reference, so the string passed in has to outlive
// the reader.
class ClipReader {
public:
    explicit ClipReader(const std::string& file) : file_(file) {}

    AnimationClip read(const json& doc, const std::string& fallbackName) {
        if (!doc.is_object()) fail("", "a clip file must be a JSON object, got " + quoteJson(doc));
        for (const auto& [key, value] : doc.items())
            if (!ClipKeys.count(key)) fail(key, "unknown key");
        AnimationClip clip;
        clip.name = fallbackName;
        if (doc.contains("name")) {
            const json& name = doc["name"];
            if (!name.is_string() || name.get<std::string>().empty())
                fail("name", "expected a state name, got " + quoteJson(name));
            clip.name = name.get<std::string>();
        }
        if (!doc.contains("length")) fail("length", "missing: the clip's length in seconds");
        const json& length = doc["length"];
        // Checked as stored: a length too small for a float would be read as none at all.
        if (!length.is_number() || !(length.get<float>() > 0) || !std::isfinite(length.get<float>()))
            fail("length", "expected seconds above 0, got " + quoteJson(length));
        clip.length = length.get<float>();
        if (doc.contains("wrap")) clip.wrap = wrap(doc["wrap"]);
        if (doc.contains("curves")) curves(doc["curves"], clip);
        if (doc.contains("events")) events(doc["events"], clip);
        return clip;
    }

private:
    // An empty key means the document as a whole and leaves the key part out. Never returns, which
    // lets wrap() end in it without a return value.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        std::string message = file_;
        if (!key.empty()) message += ": key '" + key + "'";
        throw DataError(message + ": " + problem);
    }

    ClipWrap wrap(const json& value) const {
        static const std::pair<const char*, ClipWrap> Names[] = {{"once", ClipWrap::Once},
                                                                 {"loop", ClipWrap::Loop},
                                                                 {"pingPong", ClipWrap::PingPong},
                                                                 {"clampForever", ClipWrap::ClampForever}};
        if (value.is_string())
            for (const auto& [name, mode] : Names)
                if (value.get<std::string>() == name) return mode;
        fail("wrap",
             "expected \"once\", \"loop\", \"pingPong\" or \"clampForever\", got " + quoteJson(value));
    }

    // Both ends are allowed. The float nearest 0.7 lies a little below it, so a key's 0.7 compared
    // as a double would exceed a float length of 0.7.
    float time(const json& value, const std::string& key, float length) const {
        // Compared as stored: a key at "0.7" must fit a length read from "0.7".
        if (!value.is_number() || value.get<float>() < 0 || value.get<float>() > length)
            fail(key, "expected a time in seconds within 0.." + fmt::format("{}", length) + ", got " +
                          quoteJson(value));
        return value.get<float>();
    }

    void curves(const json& list, AnimationClip& clip) {
        if (!list.is_object()) fail("curves", "expected an object keyed by object path");
        for (const auto& [path, body] : list.items()) {
            std::string where = "curves." + path;
            // The empty path stands for the animation's own object and is let through before the
            // check on names.
            if (!path.empty() && !Assets::validResourcePath(path))
                fail(where, "an object path is \"\" or names like \"Spine/Head\"");
            if (!body.is_object() || body.empty())
                fail(where, "expected { \"position\" / \"rotation\" / \"scale\": keys }");
            ClipCurves c;
            c.path = path;
            for (const auto& [channel, keyList] : body.items()) {
                if (!CurveKeys.count(channel)) fail(where + "." + channel, "unknown key");
                std::string at = where + "." + channel;
                // Rotations have their own type and converter; past this test only position and
                // scale are left, as unknown channels were refused above.
                if (channel == "rotation")
                    c.rotation = keys<Quat>(keyList, at, FieldKind::Rotation, clip.length, rotationFromJson);
                else
                    (channel == "position" ? c.position : c.scale) =
                        keys<Vec3>(keyList, at, FieldKind::Vector3, clip.length, vec3FromJson);
            }
            clip.curves.push_back(std::move(c));
        }
    }

    // T, kind and convert must agree: checkValue tests the JSON against kind, and only then does
    // convert make a T of it.
    template <class T, class Convert>
    std::vector<ClipKey<T>> keys(const json& list, const std::string& where, FieldKind kind, float length,
                                 Convert convert) const {
        if (!list.is_array() || list.empty()) fail(where, "expected a list of keys [time, value]");
        std::vector<ClipKey<T>> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const json& key = list[i];
            if (!key.is_array() || key.size() != 2) fail(at, "expected [time, value], got " + quoteJson(key));
            float t = time(key[0], at, length);
            // Equal times are refused too, so two neighbouring keys never share a time and the
            // span between them is above 0. Times are compared as floats, so two that round to the
            // same float fail as well.
            if (!out.empty() && t <= out.back().time) fail(at, "key times must rise");
            // This check goes first: in the loop below get<double>() on text would throw the JSON
            // library's own exception, not a DataError that names the key.
            if (std::string problem = checkValue(kind, key[1]); !problem.empty()) fail(at, problem);
            for (const json& n : key[1])
                if (!std::isfinite(n.get<double>())) fail(at, "values must be finite");
            out.push_back({t, convert(key[1])});
        }
        return out;
    }

    void events(const json& list, AnimationClip& clip) const {
        if (!list.is_array()) fail("events", "expected a list of { \"time\", \"message\", \"arg\" }");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = "events[" + std::to_string(i) + "]";
            const json& e = list[i];
            if (!e.is_object()) fail(at, "expected { \"time\", \"message\", \"arg\" }");
            for (const auto& [key, value] : e.items())
                if (!EventKeys.count(key)) fail(at + "." + key, "unknown key");
            if (!e.contains("time")) fail(at + ".time", "missing");
            if (!e.contains("message") || !e["message"].is_string() ||
                e["message"].get<std::string>().empty())
                fail(at + ".message", "expected the message's name");
            ClipEvent event{time(e["time"], at + ".time", clip.length), e["message"].get<std::string>(), {}};
            if (e.contains("arg")) {
                // Whole numbers become floats as well: 2 is stored as 2.0. A null, a list or an
                // object is refused.
                const json& arg = e["arg"];
                if (arg.is_string())
                    event.arg = arg.get<std::string>();
                else if (arg.is_boolean())
                    event.arg = arg.get<bool>();
                else if (arg.is_number())
                    event.arg = arg.get<float>();
                else
                    fail(at + ".arg", "expected text, a number or a bool, got " + quoteJson(arg));
            }
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order, unlike keys. The stable sort keeps file order among
        // events at the same time.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    const std::string& file_;
};

} // namespace

// The clip is a local of read(), so when a check throws, the half-filled clip is dropped and the
// caller gets nothing.
AnimationClip parseClip(const json& doc, const std::string& file, const std::string& fallbackName) {
    return ClipReader(file).read(doc, fallbackName);
}

} // namespace engine
