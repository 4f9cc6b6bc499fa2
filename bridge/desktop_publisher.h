#pragma once
// The publisher layer off the phone: an in-process stand-in that answers the game's commands as
// a configuration file says. In a window its toasts and alerts appear on screen and a rewarded
// video is a short reward break the player can sit through or skip; headless runs answer videos
// at once as the file says. Every command is logged. Nothing here blocks the frame.

#include "engine/data/json.h"
#include "engine/data/json_record.h"
#include "engine/platform/native_transport.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class PublisherScreen;

struct PublisherConfig {
    enum class VideoAnswer { Watched, Failed, Never };

    engine::Json channel = engine::Json::Object{}; // the channel record, as the phone sends it
    std::map<int, std::string> pictures;           // customised picture per request number: picture paths
    std::string privacyText;                       // empty: the layer has none ("-1")
    VideoAnswer video = VideoAnswer::Watched;      // headless answer to a rewarded video
    float rewardBreakSeconds = 5;                  // how long a reward break must run before it pays
    std::string nativeAd;                          // native advertisement record pushed (JSON); empty: none
    std::vector<std::string> nativeAdAt = {"106"}; // the placement codes that push it
    std::string iconAd;                            // icon advertisement record pushed on request; empty: none
    std::vector<std::string> bundles;              // the asset-bundle addresses it names

    // Null, with `error` naming the key, for text that is no such configuration.
    static std::optional<PublisherConfig> parse(std::string_view text, std::string& error);
    static std::optional<PublisherConfig> load(const std::filesystem::path& file, std::string& error);
};

// The configuration file's keys, read strictly: a key it does not know or a value it cannot use
// refuses the whole file.
const engine::JsonRecord<PublisherConfig>& jsonFields(const PublisherConfig&);

class DesktopPublisher : public engine::NativeTransport {
public:
    // onScreen: a window shows notices and reward breaks; false answers everything at once.
    DesktopPublisher(engine::Engine& engine, PublisherConfig config, bool onScreen);

    void send(std::string_view command, std::string_view parameter) override;

    const PublisherConfig& config() const { return config_; }

private:
    void answer(const char* method, std::string text);
    void answerVideo(std::string_view command);
    void answerPicture(std::string_view parameter);
    PublisherScreen* screen(); // made on first use, kept across scene loads

    engine::Engine& engine_;
    PublisherConfig config_;
    bool onScreen_;
};

// Makes the engine's native layer a desktop publisher configured by `file`, or by the shipped
// "publisher/default.json" when no file is given (built-in defaults, logged, if that is missing
// or broken). False, with `error`, when a given file cannot be used.
bool installDesktopPublisher(engine::Engine& engine, const std::filesystem::path& file, bool onScreen,
                             std::string& error);
