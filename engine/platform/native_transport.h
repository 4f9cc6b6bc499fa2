#pragma once
// The line between the game and the phone's publisher layer. The game sends commands (a name
// and one text); the layer answers with callbacks (a method of a named scene object and one
// text). A transport carries both directions; NativeBridge owns the one in use.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class NativeBridge;

// What the platform's share mechanism is handed: a text, with a file when `file` is set.
struct ShareRequest {
    std::string text;
    std::string subject;        // empty: none
    std::filesystem::path file; // empty: the text alone
    std::string type;           // the MIME type of what is shared
};

class NativeTransport {
public:
    virtual ~NativeTransport() = default;

    // A command to the layer. Never blocks and never calls back into the game from inside:
    // callbacks go through NativeBridge::post and arrive at the start of a frame.
    virtual void send(std::string_view command, std::string_view parameter) = 0;
    // Once a frame, before the bridge delivers what was posted (a stand-in layer does its work here).
    virtual void poll() {}
    // Offers `request` to the platform's share mechanism; false where there is none (the desktop).
    virtual bool share(const ShareRequest& /*request*/) { return false; }
    // Called by the bridge when the transport is installed.
    virtual void attach(NativeBridge& bridge) { bridge_ = &bridge; }

protected:
    NativeBridge* bridge_ = nullptr;
};

} // namespace engine
