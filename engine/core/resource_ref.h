#pragma once
// Names of resources a scene or template refers to by path ("UI/Canvas", "Sounds/SniperShoot").
// The loader checks template paths when a file loads; sounds and pictures are looked up by the
// audio and picture code when they are first used.

#include <string>

namespace engine {

struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

struct SoundRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const SoundRef&, const SoundRef&) = default;
};

struct PictureRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const PictureRef&, const PictureRef&) = default;
};

} // namespace engine
