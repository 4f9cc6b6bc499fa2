#pragma once
// The game's side of the publisher layer: every command goes out through here, by name with one
// text. Where a reply is expected, the caller's callback is first left with the receiver
// (ClientIdeMessage), which answers it when the layer calls back. Static operations only.
//
//     ClientIdeSystem::Control(ClientIde::Video, "Coins", true, [](bool watched) { ... });
//     // sends "TestADShowVideo" "Coins"; the callback runs once, on callMsg or callFail

#include "bridge/channel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Picture;
}

using BoolCallback = std::function<void(bool)>;
using TextCallback = std::function<void(const std::string&)>;
using PathsCallback = std::function<void(const std::vector<std::string>&)>;
using ImageCallback = std::function<void(std::shared_ptr<engine::Picture>)>; // null: no image
using ChannelCallback = std::function<void(const ChannelObj&)>;

class ClientIdeSystem {
public:
    ClientIdeSystem() = default;

    // The bare send: no log line, no callback.
    static void ClientCell(std::string_view name, std::string_view parameter);

    // Logs; a video command ("ADShowVideo", "TestADShowVideo") leaves `callback` in the
    // receiver's result slot (an empty callback empties it); sends.
    static void IS_ORIEL_CLIENT(std::string_view name, std::string_view parameter, BoolCallback callback);
    static void Control(std::string_view name);
    static void Control(std::string_view name, bool test);
    static void Control(std::string_view name, std::string_view parameter);
    // A literal parameter would otherwise pick the test-flag overload.
    static void Control(std::string_view name, const char* parameter) {
        Control(name, std::string_view(parameter));
    }
    static void Control(std::string_view name, std::string_view parameter, bool test);
    static void Control(std::string_view name, std::int32_t index);
    static void Control(std::string_view name, std::string_view parameter, BoolCallback callback);
    static void Control(std::string_view name, std::string_view parameter, bool test, BoolCallback callback);

    static void Is_ORIEL_RPK_YSVAL(std::string_view name, TextCallback callback);
    static void Control(std::string_view name, TextCallback callback);

    static void IS_ORIEL_AB_PATH(std::string_view name, std::string_view parameter, PathsCallback callback);
    static void Control(std::string_view name, PathsCallback callback);

    static void IS_ORIEL_CLIENT_IMG(std::string_view name, std::string_view parameter,
                                    ImageCallback callback);
    static void Control(std::string_view name, std::string_view parameter, ImageCallback callback);
    static void Control(std::string_view name, std::int32_t parameter, ImageCallback callback);

    static void IS_ORIEL_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                        ChannelCallback callback);
    static void Control(std::string_view name, ChannelCallback callback);
    static void Control(std::string_view name, std::string_view parameter, ChannelCallback callback);

    // The audio family: commands by index into "", "PlayMusic", "PlaySound", "OpenMusic",
    // "OpenSound", "StopMusic", "StopSound", "PauseMusic", "PauseSound"; parameter
    // res_open_openTime_duration. The game plays its sound itself, so nothing sends these.
    static void IS_AUDIO_CLIENT(std::int32_t index, std::string_view res, bool open, float openTime,
                                float duration);
    static void Control(std::int32_t index, std::string_view res, bool loop, float openTime, float duration);
    static void Control(std::int32_t index, std::string_view res, bool loop);
    static void Control(std::int32_t index, std::string_view res);
    static void Control(std::int32_t index, const char* res) { Control(index, std::string_view(res)); }
    static void Control(std::int32_t index, bool open);
    static void Control(std::int32_t index);

    // "Test" put in front of the name when `test` is set.
    static std::string withTestPrefix(std::string_view name, bool test);
};
