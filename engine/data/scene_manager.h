#pragma once
// Loading scenes by name or build index, and making objects from templates.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Scene;
class SceneObject;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Asks for a scene; the load happens at the end of this frame, and the last request of a
    // frame wins. False, with a log line, when there is no such scene.
    bool load(std::string_view name);
    bool load(int buildIndex);
    // Loads at once, outside the frame (start-up, tools and tests). False, with a log line, when
    // the file is missing or wrong: then the current scene stays as it was.
    bool loadNow(std::string_view name);

    const std::string& activeName() const;
    int activeBuildIndex() const;
    bool loadPending() const { return pending_.has_value(); }
    void performPendingLoad();

    // Called after a scene's objects woke, with the new active scene.
    Event<Scene&> loaded;
    // Called when a scene asked for could not be loaded (missing, or a mistake in its file), with
    // its name and why; the current scene stays as it was.
    Event<std::string_view, std::string_view> loadFailed;
    // Why the last load or template that failed did not come (empty before any failure).
    const std::string& lastError() const { return lastError_; }

    // A new object tree from a template, woken at once. Position and rotation are in world
    // space; without them the template's own pose is kept (relative to the parent). Null, with
    // a log line, when the template is missing or wrong.
    SceneObject* instantiate(std::string_view path, SceneObject* parent = nullptr);
    SceneObject* instantiate(std::string_view path, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& ref, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr) {
        return instantiate(ref.path, position, rotation, parent);
    }

    // The tag the root of an object made from the template gets: its own, else its base
    // template's, else "Untagged". Nothing, with a log line, when the template is missing or wrong.
    std::optional<std::string> templateTag(std::string_view path);

private:
    SceneObject* build(std::string_view path, SceneObject* parent, const Vec3* position,
                       const Quat* rotation);
    void failLoad(std::string_view name, std::string why); // logs, keeps and tells why

    Engine& engine_;
    std::optional<std::string> pending_;
    std::string lastError_;
};

} // namespace engine
