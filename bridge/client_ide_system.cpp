/*
 * Sends the game's commands to the publisher layer and leaves callbacks where the replies will
 * look for them. The many Control overloads only shape their arguments and hand them to one method
 * per kind of reply. Those methods log the command, find the living receiver, store the callback
 * and then call ClientCell, in that order. Video, text and path requests overwrite a single slot,
 * while image and channel requests join a queue. The audio commands take a shorter way, straight
 * to ClientCell with neither log line nor receiver.
 */
#include "bridge/client_ide_system.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_message.h"
#include "engine/core/engine.h"
#include "engine/platform/native_bridge.h"

#include <fmt/format.h>

#include <array>

namespace {

// The log colour tells the kinds apart: plain commands and videos, then text, path and channel
// queries, then image requests.
constexpr const char* CommandColour = "#005aff";
constexpr const char* QueryColour = "#fbff00";
constexpr const char* ImageColour = "#fbff11";

void logCell(const char* colour, std::string_view name, std::string_view parameter) {
    engine::log().plain(fmt::format("<color={}> ============== Cell: {} , parame: {} ============ </color>",
                                    colour, name, parameter));
}

// The receiver that must keep a callback; without one nothing is sent, so the caller's callback
// is never left waiting for a reply nobody can hand it.
ClientIdeMessage* receiverFor(std::string_view name) {
    // A later receiver that is removing itself keeps nothing: the one that stays answers.
    ClientIdeMessage* receiver = nullptr;
    // Takes the first receiver that neither is being destroyed itself nor sits on an object that
    // is. The result is null when none is left, and every caller then returns before sending.
    for (ClientIdeMessage* r : engine::Engine::current().findComponents<ClientIdeMessage>())
        if (!r->isDestroying() && !r->object().isDestroying()) {
            receiver = r;
            break;
        }
    if (!receiver) engine::log().fail("没有找到消息接收对象, {} 未发送", name);
    return receiver;
}

// Both names count because the test prefix is added before this check is made. For any other name
// IS_ORIEL_CLIENT drops the callback it was given without running it.
bool isVideo(std::string_view name) {
    return name == ClientIde::Video || name == ClientIde::TestVideo;
}

} // namespace

std::string ClientIdeSystem::withTestPrefix(std::string_view name, bool test) {
    return test ? "Test" + std::string(name) : std::string(name);
}

void ClientIdeSystem::ClientCell(std::string_view name, std::string_view parameter) {
    engine::NativeBridge::of(engine::Engine::current()).send(name, parameter);
}

void ClientIdeSystem::IS_ORIEL_CLIENT(std::string_view name, std::string_view parameter,
                                      BoolCallback callback) {
    logCell(CommandColour, name, parameter);
    if (isVideo(name)) {
        ClientIdeMessage* receiver = receiverFor(name);
        if (!receiver) return;
        // Stored before the send, so a reply finds it however soon it comes. This also replaces a
        // video still pending, even when the new callback is empty.
        receiver->Action = std::move(callback);
    }
    ClientCell(name, parameter);
}

void ClientIdeSystem::Control(std::string_view name) {
    IS_ORIEL_CLIENT(name, "", nullptr);
}

void ClientIdeSystem::Control(std::string_view name, bool test) {
    // The prefixed name is a temporary string; the view of it stays valid because the temporary
    // lives until the whole call has returned.
    Control(std::string_view(withTestPrefix(name, test)));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter) {
    IS_ORIEL_CLIENT(name, parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, bool test) {
    Control(std::string_view(withTestPrefix(name, test)), parameter);
}

void ClientIdeSystem::Control(std::string_view name, std::int32_t index) {
    // The layer takes text only, so the number goes out in decimal: 2 becomes "2".
    Control(name, std::string_view(std::to_string(index)));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, BoolCallback callback) {
    IS_ORIEL_CLIENT(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, bool test,
                              BoolCallback callback) {
    IS_ORIEL_CLIENT(withTestPrefix(name, test), parameter, std::move(callback));
}

void ClientIdeSystem::Is_ORIEL_RPK_YSVAL(std::string_view name, TextCallback callback) {
    // The parameter shown here is just a label for the log; the command itself goes out with an
    // empty text.
    logCell(QueryColour, name, "隐私政策内容");
    ClientIdeMessage* receiver = receiverFor(name);
    if (!receiver) return;
    // A single slot: an earlier request still waiting is replaced and gets no answer.
    receiver->ActionString = std::move(callback);
    ClientCell(name, "");
}

void ClientIdeSystem::Control(std::string_view name, TextCallback callback) {
    Is_ORIEL_RPK_YSVAL(name, std::move(callback));
}

void ClientIdeSystem::IS_ORIEL_AB_PATH(std::string_view name, std::string_view parameter,
                                       PathsCallback callback) {
    logCell(QueryColour, name, parameter);
    ClientIdeMessage* receiver = receiverFor(name);
    if (!receiver) return;
    // One slot again, so the paths go to the latest caller.
    receiver->ActionAb = std::move(callback);
    ClientCell(name, parameter);
}

void ClientIdeSystem::Control(std::string_view name, PathsCallback callback) {
    IS_ORIEL_AB_PATH(name, "", std::move(callback));
}

void ClientIdeSystem::IS_ORIEL_CLIENT_IMG(std::string_view name, std::string_view parameter,
                                          ImageCallback callback) {
    logCell(ImageColour, name, parameter);
    ClientIdeMessage* receiver = receiverFor(name);
    if (!receiver) return;
    // Replies are matched by order and not by number, so the callback must join the queue in the
    // same order as its command is sent. Each request needs exactly one reply, or later answers
    // shift.
    receiver->ActionIMG.push_back(std::move(callback));
    ClientCell(name, parameter);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, ImageCallback callback) {
    IS_ORIEL_CLIENT_IMG(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::int32_t parameter, ImageCallback callback) {
    IS_ORIEL_CLIENT_IMG(name, std::to_string(parameter), std::move(callback));
}

void ClientIdeSystem::IS_ORIEL_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                              ChannelCallback callback) {
    logCell(QueryColour, name, parameter);
    ClientIdeMessage* receiver = receiverFor(name);
    if (!receiver) return;
    // Queued like the image requests: three callers asking in a row are answered by the next three
    // replies, oldest first.
    receiver->ActionCh.push_back(std::move(callback));
    ClientCell(name, parameter);
}

void ClientIdeSystem::Control(std::string_view name, ChannelCallback callback) {
    IS_ORIEL_CLIENT_CHANNEL(name, "", std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, ChannelCallback callback) {
    IS_ORIEL_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

void ClientIdeSystem::IS_AUDIO_CLIENT(std::int32_t index, std::string_view res, bool open, float openTime,
                                      float duration) {
    static constexpr std::array<const char*, 9> Names = {"",          "PlayMusic",  "PlaySound",
                                                         "OpenMusic", "OpenSound",  "StopMusic",
                                                         "StopSound", "PauseMusic", "PauseSound"};
    // The negative check comes first, because a negative index cast to an unsigned type would
    // become a huge number. Indices 0 to 8 pass; others are logged and nothing is sent.
    if (index < 0 || static_cast<std::size_t>(index) >= Names.size()) {
        engine::log().fail("没有第{}个音频命令", index);
        return;
    }
    // For example, index 3 with "bgm", true, 0.5 and 1.5 sends "OpenMusic" with
    // "bgm_true_0.5_1.5".
    ClientCell(Names[static_cast<std::size_t>(index)],
               fmt::format("{}_{}_{}_{}", res, open ? "true" : "false", openTime, duration));
}

void ClientIdeSystem::Control(std::int32_t index, std::string_view res, bool, float openTime,
                              float duration) {
    IS_AUDIO_CLIENT(index, res, true, openTime, duration);
}

void ClientIdeSystem::Control(std::int32_t index, std::string_view res, bool loop) {
    // The loop flag travels in the place of the open flag, and both times are 0.
    IS_AUDIO_CLIENT(index, res, loop, 0, 0);
}

void ClientIdeSystem::Control(std::int32_t index, std::string_view res) {
    IS_AUDIO_CLIENT(index, res, true, 0, 0);
}

void ClientIdeSystem::Control(std::int32_t index, bool open) {
    // The resource is empty, so the text starts with the separator, as in "_false_".
    IS_AUDIO_CLIENT(index, "", open, 0, 0);
}

void ClientIdeSystem::Control(std::int32_t index) {
    IS_AUDIO_CLIENT(index, "", true, 0, 0);
}
