#pragma once
// The engine side of the native layer: sends commands through the installed transport and
// hands callbacks to scene objects by name, always on the main loop at the start of a frame.
//
//     NativeBridge::of(engine).send("onReady", "");
//     bridge.post("Receiver", "callMsg", "ok");  // any thread; delivered next frame
//
// A callback is the named message `method` with one std::string argument, sent to the active
// object called `target`. Without a transport, commands are logged and dropped.

#include "engine/core/engine_module.h"
#include "engine/platform/native_transport.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct NativeCallback {
    std::string target; // the scene object's name
    std::string method; // the named message
    std::string text;   // its one argument
};

class NativeBridge : public EngineModule {
public:
    static NativeBridge& of(Engine& engine);
    explicit NativeBridge(Engine& engine);
    ~NativeBridge() override;

    void setTransport(std::unique_ptr<NativeTransport> transport);
    NativeTransport* transport() const { return transport_.get(); }

    void send(std::string_view command, std::string_view parameter);
    // Queues a callback; safe from any thread (a Java thread on the phone).
    void post(NativeCallback callback);
    // Delivers every queued callback now, oldest first (also done at each frame's start).
    void deliver();

    void pollInput() override;

private:
    Engine& engine_;
    std::unique_ptr<NativeTransport> transport_;
    std::mutex mutex_; // guards posted_ only: posts may come from another thread
    std::vector<NativeCallback> posted_;
};

} // namespace engine
