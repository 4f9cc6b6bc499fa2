/*
 * Records outgoing native commands and replies to them from scripted answers, so tests need no
 * real native layer. Answers queued for one use go out first, oldest first; the standing answer
 * serves after that, and a command with neither is only recorded.
 */
#include "engine/platform/scripted_transport.h"

#include "engine/core/engine.h"

namespace engine {

ScriptedTransport& ScriptedTransport::install(Engine& engine) {
    auto transport = std::make_unique<ScriptedTransport>();
    // Taken before the move empties the pointer; it stays valid while the bridge keeps the
    // transport.
    ScriptedTransport& ref = *transport;
    NativeBridge::of(engine).setTransport(std::move(transport));
    return ref;
}

void ScriptedTransport::send(std::string_view command, std::string_view parameter) {
    sent_.push_back({std::string(command), std::string(parameter)});
    if (!bridge_) return;
    // A used-up queue stays in the map, so it must be checked before front().
    if (auto once = once_.find(command); once != once_.end() && !once->second.empty()) {
        bridge_->post(once->second.front());
        once->second.pop_front();
        return;
    }
    if (auto rule = standing_.find(command); rule != standing_.end()) bridge_->post(rule->second);
}

void ScriptedTransport::answer(std::string command, NativeCallback callback) {
    standing_[std::move(command)] = std::move(callback);
}

void ScriptedTransport::answerOnce(std::string command, NativeCallback callback) {
    once_[std::move(command)].push_back(std::move(callback));
}

void ScriptedTransport::forget(const std::string& command) {
    standing_.erase(command);
    once_.erase(command);
}

std::vector<std::string> ScriptedTransport::sentCommands() const {
    std::vector<std::string> names;
    for (const SentCommand& s : sent_)
        names.push_back(s.command);
    return names;
}

} // namespace engine
