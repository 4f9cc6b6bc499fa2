#pragma once
// A spent casing: clinks on every bounce, at a pitch that follows slow motion, and may leave an
// impact effect.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <vector>

namespace engine {
class AudioSource;
}

class ShellDrop : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audiosource; // the casing's source, taken at start
    engine::TemplateRef ParticleHit;              // effect made at each bounce; may be empty
    std::vector<engine::SoundRef> Sounds;         // one is picked per bounce

private:
    void onStart() override;
    void onFrame() override;
    void onCollision(const engine::Collision& contact) override;
};
