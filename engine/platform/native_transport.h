#pragma once
// The line between the game and the phone's publisher layer. The game sends commands (a name
// and one text); the layer answers with callbacks (a method of a named scene object and one
// text). A transport carries both directions; NativeBridge owns the one in use.

#include <string>
#include <string_view>

namespace engine {

class NativeBridge;

class NativeTransport {
public:
    virtual ~NativeTransport() = default;

    // A command to the layer. Never blocks and never calls back into the game from inside:
    // callbacks go through NativeBridge::post and arrive at the start of a frame.
    virtual void send(std::string_view command, std::string_view parameter) = 0;
    // Once a frame, before the bridge delivers what was posted (a stand-in layer does its work here).
    virtual void poll() {}
    // Called by the bridge when the transport is installed.
    virtual void attach(NativeBridge& bridge) { bridge_ = &bridge; }

protected:
    NativeBridge* bridge_ = nullptr;
};

} // namespace engine
