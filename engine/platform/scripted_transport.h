#pragma once
// A native layer for tests: it records every command and answers the ones a test scripted.
//
//     auto& t = ScriptedTransport::install(engine);
//     t.answer("TestADShowVideo", {"Receiver", "callMsg", "ok"});  // answers each such command
//     ... t.sent() lists {command, parameter} in order

#include "engine/platform/native_bridge.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SentCommand {
    std::string command;
    std::string parameter;
    bool operator==(const SentCommand&) const = default;
};

class ScriptedTransport : public NativeTransport {
public:
    // Made and installed as the engine's transport.
    static ScriptedTransport& install(Engine& engine);

    void send(std::string_view command, std::string_view parameter) override;

    // Every later `command` is answered with `callback` (the newest rule for a command wins).
    void answer(std::string command, NativeCallback callback);
    // The next `command` only is answered with `callback`; queued before any standing rule.
    void answerOnce(std::string command, NativeCallback callback);
    void forget(const std::string& command); // the command goes unanswered again

    const std::vector<SentCommand>& sent() const { return sent_; }
    std::vector<std::string> sentCommands() const;
    void clear() { sent_.clear(); }

private:
    std::vector<SentCommand> sent_;
    std::map<std::string, NativeCallback, std::less<>> standing_;
    std::map<std::string, std::deque<NativeCallback>, std::less<>> once_;
};

} // namespace engine
