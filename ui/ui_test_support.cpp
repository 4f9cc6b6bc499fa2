/*
 * Builds a small game for the panel tests and plays the publisher's side of it. The constructor
 * writes scenes, build list and pictures, then makes the engine on that folder, scripts the
 * layer's answers and adds the receiver. Tests then advance time with run, choose the outcome of a
 * video and read back the commands sent.
 */
#include "ui/ui_test_support.h"

#include "engine/data/scene_manager.h"
#include "engine/render/picture.h"
#include "tests/support/test_engine.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Two by two pixels of four channels make the 16 bytes.
void writePicture(const testing_support::TempFolder& folder, const std::string& name) {
    std::vector<std::uint8_t> rgba(4 * 4, 200);
    std::vector<std::uint8_t> png = engine::Picture(2, 2, rgba).encodePng();
    folder.write("pictures/" + name + ".png", std::string(png.begin(), png.end()));
}

} // namespace

PanelFlowTest::PanelFlowTest() {
    data.copyFolder(testing_support::gameAssets() / "templates/UI", "templates/UI");
    // The list stays an open JSON array while the loop adds a level per scene written; the closing
    // brackets come with build.json.
    std::string list = R"({"scenes": ["MainMenu")";
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "Level" + std::to_string(n);
        data.write("scenes/" + name + ".json",
                   R"({"objects": [{"name": "Mission", "components": {"GameScene": {}}}]})");
        list += ", \"" + name + "\"";
    }
    data.write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    data.write("build.json", list + "]}");
    for (const char* picture : {"Splash/Start", "Splash/Load", "Splash/Menu"})
        writePicture(data, picture);

    e = testing_support::makeTestEngine({.assetsDir = data.path()});
    layer = &engine::ScriptedTransport::install(*e);
    // The answers are scripted before the receiver exists and the first frame runs, so a request
    // from either finds one. This needs layer to be set already.
    answerChannel("{}");
    layer->answer("CustomizeImg", {ClientIdeMessage::ObjectName, "callImgArr", "2_QVR_"});
    auto* receiver = e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    receiver->customizeImgArr = {{"Splash/Start"}, {"Splash/Load"}, {"Splash/Menu"}};
    testing_support::runFrames(*e, 1);
}

// The captured log is read after the test body, so error lines logged while the constructor set
// things up count too.
void PanelFlowTest::TearDown() {
    for (const engine::Log::Line& line : e->log().captured())
        if (line.level == engine::Log::Level::Error) ADD_FAILURE() << "unexpected error line: " << line.text;
}

// A frame runs for each step that begins before the end: run(1) makes four frames, run(0.6f)
// three, and zero seconds none.
void PanelFlowTest::run(float seconds, float dt) {
    for (float t = 0; t < seconds; t += dt)
        e->frame(dt);
}

std::vector<std::string> PanelFlowTest::sent(const std::string& command) const {
    std::vector<std::string> parameters;
    for (const engine::SentCommand& c : layer->sent())
        if (c.command == command) parameters.push_back(c.parameter);
    return parameters;
}

// The outcome is told by which method of the receiver is called, callMsg or callFail. It serves
// one request, so each further video needs its own call.
void PanelFlowTest::answerVideo(bool watched) {
    layer->answerOnce("TestADShowVideo", {ClientIdeMessage::ObjectName, watched ? "callMsg" : "callFail",
                                          watched ? "ok" : "closed"});
}

void PanelFlowTest::answerChannel(const std::string& json) {
    layer->answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", json});
}
