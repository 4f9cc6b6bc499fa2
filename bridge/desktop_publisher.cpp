/*
 * Stands in for the publisher layer on a desktop: it takes the game's commands and posts back the
 * callbacks a real layer would make. What it answers comes from a PublisherConfig, read from JSON
 * by load and parse and checked field by field through jsonFields. When shown on screen, messages
 * and rewarded videos go through a PublisherScreen, and the player's behaviour decides the video's
 * result; otherwise the configured answer does. installDesktopPublisher ties this together by
 * choosing the configuration and making a DesktopPublisher the engine's transport.
 */
#include "bridge/desktop_publisher.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_message.h"
#include "bridge/publisher_screen.h"
#include "bridge/qvr_ad_data.h"
#include "engine/core/decimal.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/base64.h"
#include "engine/input/input.h"
#include "engine/platform/native_bridge.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr int VibrateShortMs = 60;
constexpr int VibrateLongMs = 400;

// An advertisement record, checked as the game will read it and kept as the layer sends it.
auto advertisement(std::string PublisherConfig::*member) {
    // Makes the reader for one advertisement field; the captured member pointer says which. The
    // record is decoded once here just to test it, so a bad one is refused when the configuration
    // is read and not when the game asks for it.
    return [member](const engine::Json& value, PublisherConfig& config, std::string& error) {
        if (!value.isObject() || !decodeNaviteAdData(value.dump(), error)) {
            // A value that is no object skips the decoding, so no error has been written yet; a
            // message from the decoder is kept as the more exact one.
            if (error.empty()) error = "must be an advertisement record";
            return false;
        }
        config.*member = value.dump();
        return true;
    };
}

} // namespace

const engine::JsonRecord<PublisherConfig>& jsonFields(const PublisherConfig&) {
    using engine::Json;
    // Built on the first call and shared by all later ones. Fields with rules of their own use
    // custom readers, and a key not listed here fails the whole configuration, so a misspelt name
    // does not pass unnoticed.
    static const auto fields =
        engine::JsonRecord<PublisherConfig>()
            .custom("channel",
                    [](const Json& value, PublisherConfig& config, std::string& error) {
                        if (!value.isObject()) {
                            error = "must be an object";
                            return false;
                        }
                        // Kept as it stands, with only its outer kind checked. A wrong value
                        // inside it goes out with the reply, and the receiver gives that value its
                        // default.
                        config.channel = value;
                        return true;
                    })
            .custom("pictures",
                    [](const Json& value, PublisherConfig& config, std::string& error) {
                        if (!value.isObject()) {
                            error = "must be an object of request numbers and picture paths";
                            return false;
                        }
                        // Collected apart and moved over at the end, so a bad entry halfway leaves
                        // the configured pictures as they were.
                        std::map<int, std::string> pictures;
                        for (const auto& [number, path] : *value.object()) {
                            // JSON keys are text, so a request number is written as "2" and has to
                            // read as a whole number. The path must be text and pass the resource
                            // path check.
                            std::optional<int> n = engine::parseDecimal(number);
                            if (!n || !path.text() || !engine::Assets::validResourcePath(*path.text())) {
                                error = "\"" + number + "\" needs a request number and a picture path";
                                return false;
                            }
                            pictures[*n] = *path.text();
                        }
                        config.pictures = std::move(pictures);
                        return true;
                    })
            .field("privacyText", &PublisherConfig::privacyText)
            .custom("rewardedVideo",
                    [](const Json& value, PublisherConfig& config, std::string& error) {
                        // Null for a value that is not text, so a number or a bare true ends in
                        // the same error as an unknown word.
                        const std::string* answer = value.text();
                        if (answer && *answer == "watched") {
                            config.video = PublisherConfig::VideoAnswer::Watched;
                        } else if (answer && *answer == "failed") {
                            config.video = PublisherConfig::VideoAnswer::Failed;
                        } else if (answer && *answer == "never") {
                            config.video = PublisherConfig::VideoAnswer::Never;
                        } else {
                            error = "must be \"watched\", \"failed\" or \"never\"";
                            return false;
                        }
                        return true;
                    })
            .custom("nativeAd", advertisement(&PublisherConfig::nativeAd))
            .field("nativeAdAt", &PublisherConfig::nativeAdAt)
            .custom("iconAd", advertisement(&PublisherConfig::iconAd))
            .field("bundles", &PublisherConfig::bundles)
            .field("rewardBreakSeconds", &PublisherConfig::rewardBreakSeconds,
                   [](const float& seconds) {
                       // An empty text means the value is accepted. Both ends, 0 and 120, are
                       // allowed.
                       return seconds >= 0 && seconds <= 120 ? std::string()
                                                             : "must be a number from 0 to 120";
                   })
            .refuseUnknownKeys();
    return fields;
}

// Returns nothing when the text is not JSON, is not an object or has a field that is refused, with
// the reason left in error.
std::optional<PublisherConfig> PublisherConfig::parse(std::string_view text, std::string& error) {
    std::optional<engine::Json> json = engine::Json::parse(text, &error);
    if (!json) return std::nullopt;
    if (!json->isObject()) {
        error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    // Starts from the built-in defaults, which the fields missing from the JSON keep.
    PublisherConfig config;
    if (!engine::readRecord(*json, config, error)) return std::nullopt;
    return config;
}

std::optional<PublisherConfig> PublisherConfig::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<PublisherConfig> config = parse(text.str(), error);
    // Puts the file's name in front of whatever parse reported, so the message tells which
    // configuration is at fault.
    if (!config) error = file.string() + ": " + error;
    return config;
}

DesktopPublisher::DesktopPublisher(engine::Engine& engine, PublisherConfig config, bool onScreen)
    : engine_(engine), config_(std::move(config)), onScreen_(onScreen) {}

void DesktopPublisher::answer(const char* method, std::string text) {
    // Addressed by the name of the receiver's scene object and the method to call on it. With no
    // bridge attached the answer is dropped.
    if (bridge_) bridge_->post({ClientIdeMessage::ObjectName, method, std::move(text)});
}

// Gives the screen for messages and videos, creating it on first need and reusing it afterwards.
// The result is null when the publisher runs without one, so each caller tests it.
PublisherScreen* DesktopPublisher::screen() {
    if (!onScreen_) return nullptr;
    if (auto* existing = engine_.findComponent<PublisherScreen>()) return existing;
    engine::SceneObject* object = engine_.createObject("PublisherScreen");
    // Without this a scene load would take the screen away, along with a reward break still
    // running on it.
    engine_.keepAcrossLoads(*object);
    return object->addComponent<PublisherScreen>();
}

void DesktopPublisher::send(std::string_view command, std::string_view parameter) {
    // Every command is logged, including those that match no branch below and have no other
    // effect.
    engine_.log().info("[publisher] {} \"{}\"", command, parameter);
    if (command == ClientIde::ChannelInfo) {
        answer("callChannel", config_.channel.dump());
    } else if (command == ClientIde::Img) {
        answerPicture(parameter);
    } else if (command == ClientIde::YsclVal) {
        // An unset text is answered with "-1" and not with silence, so the waiting callback still
        // runs.
        answer("callYSVal", config_.privacyText.empty() ? "-1" : config_.privacyText);
    } else if (command == ClientIde::ABPath) {
        std::string paths;
        // The newline goes in front of every path but the first: two bundles a and b become
        // "a\nb", and no bundles give an empty text.
        for (const std::string& bundle : config_.bundles)
            paths += (paths.empty() ? "" : "\n") + bundle;
        answer("callAbPath", std::move(paths));
    } else if (command == ClientIde::Video || command == ClientIde::TestVideo) {
        answerVideo(command);
    } else if (command == ClientIde::Toast) {
        if (PublisherScreen* s = screen()) s->toast(std::string(parameter));
    } else if (command == ClientIde::Alert) {
        if (PublisherScreen* s = screen()) s->alert(std::string(parameter));
    } else if (command == ClientIde::Yscl) {
        if (PublisherScreen* s = screen())
            s->alert(config_.privacyText.empty()
                         ? AdShow::AdFanYi("未设置隐私政策文本。", "No privacy policy text is set.")
                         : config_.privacyText);
    } else if ((command == ClientIde::Native || command == ClientIde::TestNative) &&
               !config_.nativeAd.empty() &&
               std::find(config_.nativeAdAt.begin(), config_.nativeAdAt.end(), parameter) !=
                   config_.nativeAdAt.end()) {
        // Reached only when an advertisement is configured and the parameter is listed in
        // nativeAdAt. With just "101" listed, a request for "102" gets no reply.
        answer("callNaviteData", config_.nativeAd);
    } else if (command == ClientIde::HideNative) {
        answer("hideNavite", "");
    } else if (command == ClientIde::iconNative && !config_.iconAd.empty()) {
        answer("callIconNaviteData", config_.iconAd);
    } else if (command == ClientIde::Quit) {
        engine_.requestQuit();
    } else if (command == ClientIde::vibShort || command == ClientIde::vibLong) {
        // An engine without an input module ignores the vibration.
        if (auto* input = engine_.module<engine::Input>())
            input->rumble(0.6f, command == ClientIde::vibShort ? VibrateShortMs : VibrateLongMs);
    }
}

void DesktopPublisher::answerVideo(std::string_view command) {
    if (PublisherScreen* s = screen()) {
        // Copied because the break's result arrives later, when the text behind the command view
        // may be gone. The callback also holds this, so the publisher must still exist when the
        // break ends.
        std::string name(command);
        s->rewardBreak(config_.rewardBreakSeconds, [this, name](bool watched) {
            engine_.log().info("[publisher] {} {}", name, watched ? "watched" : "skipped");
            // The texts are not empty on purpose: the receiver takes an empty callMsg as no result
            // and would keep the video pending.
            if (watched)
                answer("callMsg", "watched");
            else
                answer("callFail", "skipped");
        });
        return;
    }
    // Without a screen nobody can watch or skip, so the configuration decides at once.
    switch (config_.video) {
    case PublisherConfig::VideoAnswer::Watched:
        answer("callMsg", "watched");
        break;
    case PublisherConfig::VideoAnswer::Failed:
        answer("callFail", "the video was not finished");
        break;
    case PublisherConfig::VideoAnswer::Never:
        // No answer at all: the callback stays in the receiver's slot until a later video request
        // replaces it or a later result takes it.
        break;
    }
}

void DesktopPublisher::answerPicture(std::string_view parameter) {
    // The reply repeats the request's number before the separator. With nothing after it, as in
    // "2_QVR_", the receiver uses its own built-in picture 2.
    std::string reply = std::string(parameter) + "_QVR_";
    std::optional<int> n = engine::parseDecimal(parameter);
    // A parameter that is not a number is treated like one with no picture configured.
    auto configured = n ? config_.pictures.find(*n) : config_.pictures.end();
    if (configured != config_.pictures.end()) {
        std::filesystem::path file = engine_.assets().find("pictures", configured->second, {".png", ".jpg"});
        std::ifstream in(file, std::ios::binary);
        if (file.empty() || !in) {
            engine_.log().fail("[publisher] picture {} not found; answering with none", configured->second);
        } else {
            // The extra parentheses around the first iterator are needed: without them this line
            // would declare a function instead of a vector.
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            // The file's bytes are sent as they are, still compressed; decoding them is the
            // receiver's work.
            reply += engine::encodeBase64(bytes);
        }
    }
    // Sent on every path, found or not. Image requests are answered in order, so a missing reply
    // would hand the next picture to the wrong caller.
    answer("callImgArr", std::move(reply));
}

bool installDesktopPublisher(engine::Engine& engine, const std::filesystem::path& file, bool onScreen,
                             std::string& error) {
    std::optional<PublisherConfig> config;
    if (!file.empty()) {
        config = PublisherConfig::load(file, error);
        // A file named by the caller has to load. On failure the transport already in place is
        // left alone and error holds the reason.
        if (!config) return false;
    } else {
        config = PublisherConfig::load(engine.assets().root() / "publisher" / "default.json", error);
        if (!config) {
            // The default file is optional: failing to read it is logged and the built-in values
            // are used. The function then still returns true, although error has been filled in.
            engine.log().fail("[publisher] {}; using built-in defaults", error);
            config = PublisherConfig{};
        }
    }
    engine::NativeBridge::of(engine).setTransport(
        std::make_unique<DesktopPublisher>(engine, *config, onScreen));
    return true;
}
