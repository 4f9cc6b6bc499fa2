/*
 * Queues callbacks and, on a drawn frame, takes one picture that all callbacks waiting at that
 * moment share; on frames that are not drawn they stay queued.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"

namespace engine {

ScreenCapture::ScreenCapture(Window& window, Renderer& renderer) : window_(window), renderer_(renderer) {
    window_.watch(*this);
}

ScreenCapture::~ScreenCapture() {
    window_.unwatch(*this);
}

ScreenCapture* ScreenCapture::of(const Engine& engine) {
    return engine.module<ScreenCapture>();
}

void ScreenCapture::request(Done done) {
    pending_.push_back(std::move(done));
}

void ScreenCapture::render() {
    if (pending_.empty() || !window_.drawingThisFrame()) return;
    std::shared_ptr<Picture> screen = renderer_.capture();
    // The list is emptied before any callback runs, so a callback may call request() again without
    // disturbing this loop; its request waits for a later render().
    std::vector<Done> served = std::move(pending_);
    pending_.clear();
    for (Done& done : served)
        done(screen);
}

} // namespace engine
