// Any text the publisher layer may send, to any of the receiver's callbacks, with a request of
// every kind waiting for its answer.
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "fuzz/fuzz_engine.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The first input byte picks a name by its position, so reordering or inserting names changes
// which callback a stored input reaches. The count is written out: raising it without adding a
// name would leave a null pointer.
constexpr std::array<const char*, 17> Methods = {"callMsg",
                                                 "callFail",
                                                 "callChannel",
                                                 "callImgArr",
                                                 "callYSVal",
                                                 "callAbPath",
                                                 "abMask",
                                                 "callAcceptOperate",
                                                 "callNaviteData",
                                                 "hideNavite",
                                                 "callIconNaviteData",
                                                 "hideIconNavite",
                                                 "IconSetActive",
                                                 "callSHowPP",
                                                 "OpenPrivacyPolicy",
                                                 "AdjustCanvasScalers",
                                                 "noSuchMethod"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no method to choose, and size - 1 below would wrap around.
    if (size == 0) return 0;
    FuzzEngine& f = FuzzEngine::get();
    ClientIdeMessage& r = *f.receiver;
    // Whatever came before, one of each request is waiting.
    if (!r.Action) ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [](bool) {});
    // The receiver outlives the input, so a request is added only where none waits; otherwise
    // unanswered ones could pile up from input to input.
    if (r.ActionCh.empty())
        ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj&) {}));
    if (r.ActionIMG.empty())
        ClientIdeSystem::Control(ClientIde::Img, 1, ImageCallback([](std::shared_ptr<engine::Picture>) {}));
    if (!r.ActionString)
        ClientIdeSystem::Control(ClientIde::YsclVal, TextCallback([](const std::string&) {}));
    if (!r.ActionAb)
        ClientIdeSystem::Control(ClientIde::ABPath, PathsCallback([](const std::vector<std::string>&) {}));

    // The first byte chooses the method and the rest is its text: the bytes 18, 'a', 'b' give 18 %
    // 17 = 1, so callFail is sent "ab".
    const char* method = Methods[data[0] % Methods.size()];
    // A lone byte sends an empty text; zero bytes inside the input are kept, as the length is
    // given.
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& bridge = engine::NativeBridge::of(f.engine);
    bridge.post({ClientIdeMessage::ObjectName, method, text});
    bridge.deliver();
    f.engine.log().clearCaptured();
    // The cast gives null for any other transport, and then nothing is cleared.
    if (auto* layer = dynamic_cast<engine::ScriptedTransport*>(bridge.transport())) layer->clear();
    // A callback that loads a scene (the privacy screen) must not pile loads up.
    f.engine.frame(0);
    return 0;
}
