/*
 * Puts the panels' two questions to the publisher layer and guards the answers. Each callback is
 * wrapped so that it does nothing once its owner has gone, then goes to ClientIdeSystem if a layer
 * can answer, or is called with the empty answer on the next frame.
 */
#include "ui/native_requests.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_message.h"
#include "engine/core/engine.h"
#include "engine/platform/native_bridge.h"

namespace {

bool layerCanAnswer(engine::Engine& e) {
    return engine::NativeBridge::of(e).transport() && e.findComponent<ClientIdeMessage>();
}

// Takes `call` by value: the coroutine keeps its own copy across the wait, after the caller has
// returned.
engine::Routine nextFrameDo(std::function<void()> call) {
    co_await engine::nextFrame();
    call();
}

} // namespace

void RequestCustomizedPicture(engine::Component& owner, int n, ImageCallback done) {
    engine::Ref<engine::Component> alive = &owner;
    ImageCallback guarded = [alive, done = std::move(done)](std::shared_ptr<engine::Picture> picture) {
        if (alive) done(std::move(picture));
    };
    if (!layerCanAnswer(owner.engine())) {
        owner.engine().log().plain("没有原生层, 不请求自定义图片 " + std::to_string(n));
        // Answered a frame later, so the caller's code finishes before its callback runs, as with
        // a real reply.
        owner.startRoutine(nextFrameDo([guarded] { guarded(nullptr); }));
        return;
    }
    ClientIdeSystem::Control(ClientIde::Img, n, std::move(guarded));
}

void RequestChannelInfo(engine::Component& owner, ChannelCallback done) {
    engine::Ref<engine::Component> alive = &owner;
    ChannelCallback guarded = [alive, done = std::move(done)](const ChannelObj& channel) {
        if (alive) done(channel);
    };
    if (!layerCanAnswer(owner.engine())) {
        owner.startRoutine(nextFrameDo([guarded] { guarded(ChannelObj{}); }));
        return;
    }
    ClientIdeSystem::Control(ClientIde::ChannelInfo, std::move(guarded));
}
