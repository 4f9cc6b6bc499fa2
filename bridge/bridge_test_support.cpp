/*
 * Builds the world the bridge tests share: a data folder with two pictures, an engine on it, a
 * scripted layer and the receiver, run for one frame.
 */
#include "bridge/bridge_test_support.h"

#include "engine/platform/native_bridge.h"
#include "engine/render/picture.h"

namespace {

// A small picture of one colour, in the data folder, as the scenes' fallback pictures are.
void writePicture(const testing_support::TempFolder& folder, const std::string& name, std::uint8_t red) {
    std::vector<std::uint8_t> rgba;
    // Four RGBA pixels fill the 2 by 2 picture.
    for (int i = 0; i < 4; ++i)
        rgba.insert(rgba.end(), {red, 0, 0, 255});
    std::vector<std::uint8_t> png = engine::Picture(2, 2, rgba).encodePng();
    folder.write("pictures/" + name + ".png", std::string(png.begin(), png.end()));
}

} // namespace

BridgeTest::BridgeTest() {
    writePicture(data, "Splash/One", 10);
    writePicture(data, "Splash/Two", 20);
    data.write("build.json", "[]");
    e = testing_support::makeTestEngine({.assetsDir = data.path()});
    layer = &engine::ScriptedTransport::install(*e);
    engine::SceneObject* o = e->createObject(ClientIdeMessage::ObjectName);
    receiver = o->addComponent<ClientIdeMessage>();
    // Order matters: a picture reply numbered 1 means the first entry, Splash/One.
    receiver->customizeImgArr = {{"Splash/One"}, {"Splash/Two"}};
    testing_support::runFrames(*e, 1);
    // The receiver reports Ready as it wakes, so the layer is cleared only after that frame.
    layer->clear();
}

void BridgeTest::callBack(const std::string& method, const std::string& text) {
    auto& bridge = engine::NativeBridge::of(*e);
    bridge.post({ClientIdeMessage::ObjectName, method, text});
    // Delivering at once lets a test check the effect without running a frame.
    bridge.deliver();
}
