/*
 * Passes commands out to the installed transport and turns queued callbacks into messages on scene
 * objects. Any thread may add to the queue under the mutex; pollInput() empties it through
 * deliver(). A callback whose object or method cannot be found is logged and skipped, and the rest
 * still go out.
 */
#include "engine/platform/native_bridge.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"

namespace engine {

NativeBridge& NativeBridge::of(Engine& engine) {
    return engine.moduleOrAdd<NativeBridge>();
}

NativeBridge::NativeBridge(Engine& engine) : engine_(engine) {}

NativeBridge::~NativeBridge() = default;

void NativeBridge::setTransport(std::unique_ptr<NativeTransport> transport) {
    transport_ = std::move(transport);
    if (transport_) transport_->attach(*this);
}

void NativeBridge::send(std::string_view command, std::string_view parameter) {
    if (!transport_) {
        engine_.log().info("native command {} ({}) dropped: no native layer", command, parameter);
        return;
    }
    transport_->send(command, parameter);
}

void NativeBridge::post(NativeCallback callback) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
}

void NativeBridge::deliver() {
    std::vector<NativeCallback> now;
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the swap, so threads can keep posting during delivery; what they
        // add waits for the next deliver().
        now.swap(posted_);
    }
    for (const NativeCallback& c : now) {
        SceneObject* target = engine_.find(c.target);
        if (!target) {
            engine_.log().fail("native callback {} for {}: no such object", c.method, c.target);
            continue;
        }
        bool handled = false;
        for (const auto& component : target->components())
            if (component->type().handler(c.method)) handled = true;
        if (!handled) {
            engine_.log().fail("native callback {} for {}: the object has no such method", c.method,
                               c.target);
            continue;
        }
        target->message(c.method, std::string(c.text));
    }
}

void NativeBridge::pollInput() {
    // Polling first lets callbacks posted by poll() go out in this same call.
    if (transport_) transport_->poll();
    deliver();
}

} // namespace engine
