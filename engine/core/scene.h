#pragma once
// A loaded scene: its name, its place in the build list and its root objects. One scene is
// active at a time; objects kept across loads live in the engine's persistent scene.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; } // -1 when the build list does not name it
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class SceneObject;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace engine
