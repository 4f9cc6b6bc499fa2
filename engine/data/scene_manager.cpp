/*
 * Resolves scene and template names through the engine's Assets, has their files checked, and
 * turns them into live objects. A scene asked for with load is only remembered in pending_ until
 * performPendingLoad runs, while loadNow and build work at once. Both build the objects first and
 * finish their construction afterwards, so a DataError leaves the active scene untouched. Failures
 * are logged and kept in lastError_, and failed scene loads are also emitted to listeners.
 */
#include "engine/data/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"

namespace engine {

// Checks only that the file exists. Its contents are read later in loadNow, so a request that
// returned true can still end in loadFailed. A refused name returns before pending_ is written, so
// an earlier request stays in force.
bool SceneManager::load(std::string_view name) {
    std::filesystem::path file = engine_.assets().scenePath(name);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        failLoad(name, "scene '" + std::string(name) + "' does not exist");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

bool SceneManager::load(int buildIndex) {
    std::optional<std::string> name = engine_.assets().sceneAt(buildIndex);
    if (!name) {
        failLoad("build index " + std::to_string(buildIndex),
                 "build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    return load(*name);
}

void SceneManager::performPendingLoad() {
    if (!pending_) return;
    // The request is taken out before loading, so a load() called from a hook or listener during
    // loadNow stays pending instead of being erased.
    std::string name = std::move(*pending_);
    pending_.reset();
    loadNow(name);
}

bool SceneManager::loadNow(std::string_view name) {
    Assets& assets = engine_.assets();
    std::filesystem::path file = assets.scenePath(name);
    std::string shown = "scenes/" + std::string(name) + ".json";
    auto next = std::make_unique<Scene>(std::string(name), assets.buildIndexOf(name));
    std::vector<SceneObject*> roots;
    try {
        // Thrown inside the try so that a bad name takes the same reporting path as a bad file.
        if (file.empty()) throw DataError("'" + std::string(name) + "' is not a valid scene name");
        Prototype proto = compilePrototype(readJsonFile(file, shown), shown, false, assets);
        roots = buildPrototype(engine_, proto, next.get(), nullptr);
    } catch (const DataError& e) {
        failLoad(name, "scene '" + std::string(name) + "' was not loaded: " + e.what());
        return false;
    }
    // From here on nothing is reported as failed. The swap comes before the roots are finished, so
    // their hooks already see the new scene as active.
    engine_.replaceActiveScene(std::move(next));
    for (SceneObject* r : roots)
        engine_.finishConstruction(*r);
    engine_.notifySceneLoaded();
    loaded.emit(engine_.activeScene());
    return true;
}

void SceneManager::failLoad(std::string_view name, std::string why) {
    engine_.log().error(why);
    lastError_ = std::move(why);
    loadFailed.emit(name, lastError_);
}

const std::string& SceneManager::activeName() const {
    return engine_.activeScene().name();
}

int SceneManager::activeBuildIndex() const {
    return engine_.activeScene().buildIndex();
}

SceneObject* SceneManager::build(std::string_view path, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation) {
    std::string error;
    const Prototype* proto = engine_.assets().templatePrototype(path, error);
    std::vector<SceneObject*> roots;
    if (proto) {
        try {
            roots = buildPrototype(engine_, *proto, nullptr, parent);
        } catch (const DataError& e) {
            error = e.what();
        }
    }
    // Empty both when the template could not be had and when building threw; error holds the
    // reason in either case.
    if (roots.empty()) {
        lastError_ = "template '" + std::string(path) + "' was not made: " + error;
        engine_.log().error(lastError_);
        return nullptr;
    }
    SceneObject* root = roots.front();
    // The pose is set before construction is finished, so waking hooks see the final position and
    // rotation.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    engine_.finishConstruction(*root);
    return root;
}

std::optional<std::string> SceneManager::templateTag(std::string_view path) {
    std::string error;
    const Prototype* proto = engine_.assets().templatePrototype(path, error);
    if (!proto || proto->roots.empty()) {
        engine_.log().fail("template '{}' has no tag to read: {}", path, error);
        return std::nullopt;
    }
    const ProtoObject* entry = &proto->roots.front();
    // The nearest tag wins: a root without one, based on a template whose root is tagged "Enemy",
    // gives "Enemy".
    while (!entry->tag && entry->base && !entry->base->roots.empty())
        entry = &entry->base->roots.front();
    return entry->tag.value_or("Untagged");
}

SceneObject* SceneManager::instantiate(std::string_view path, SceneObject* parent) {
    return build(path, parent, nullptr, nullptr);
}

SceneObject* SceneManager::instantiate(std::string_view path, Vec3 position, Quat rotation,
                                       SceneObject* parent) {
    return build(path, parent, &position, &rotation);
}

} // namespace engine
