#pragma once
// The clips of one engine, read from assets/anim/PATH.json on first use and kept for the rest of
// the run. A clip that is missing or malformed is remembered with its error, so each file is
// read once however many animations ask for it.

#include "engine/anim/animation_clip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Assets;

class ClipLibrary {
public:
    explicit ClipLibrary(Assets& assets) : assets_(assets) {}

    // The checked clip at resource path `path` ("Humanoid/Run"), or null with `error` naming the
    // file and what is wrong with it.
    std::shared_ptr<const AnimationClip> clip(std::string_view path, std::string& error);

private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::string error;
    };

    Assets& assets_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace engine
