#pragma once
// A start variant that loads the asset bundles the publisher layer names before it opens its
// scene: it asks for the paths, loads each (from the cache, or downloaded under version 1) in
// order while the progress bar fills, and opens `sceneName` once all are in. An empty list
// leaves the scene as it is; a bundle that fails stops there, with its error in the log.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

class LoadFromFileExample : public engine::Component {
public:
    std::vector<std::string> PathArr;       // the bundle paths the layer sent
    std::string sceneName;                  // opened once every bundle is loaded
    engine::Ref<engine::Image> LodingImage; // the progress bar, by its fill amount

    engine::Routine LoadScene(std::function<void()> onDownloadComplete);
    engine::Routine ImageUpdate(int num, int max);
    void StartGame();

protected:
    void onStart() override;

private:
    std::optional<std::string> answer_; // the bundle being loaded: its error once answered
};
