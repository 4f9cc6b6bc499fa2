/*
 * Receives the publisher layer's replies and commands as text and passes them on to the game.
 * Replies settle callbacks that wait in this object: one slot each for the video, the privacy text
 * and the paths, and first-in, first-out queues for channel records and pictures. Commands look up
 * a view in the scene when they arrive and drive it. A single instance is kept across scene loads,
 * so a reply can still find its callback after the scene has changed.
 */
#include "bridge/client_ide_message.h"

#include "bridge/client_ide.h"
#include "bridge/j_operate_function.h"
#include "bridge/native_views.h"
#include "engine/core/component_type.h"
#include "engine/core/decimal.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/base64.h"
#include "engine/data/json.h"
#include "engine/data/json_record.h"
#include "engine/data/scene_manager.h"
#include "engine/render/picture.h"

#include <algorithm>
#include <cctype>

engine::Ref<ClientIdeMessage> ClientIdeMessage::instance;
float ClientIdeMessage::OldorthographicSize = 5;

namespace {

constexpr std::string_view ImageSeparator = "_QVR_";

std::string lowered(std::string_view text) {
    std::string out(text);
    // Taking the character as unsigned char matters: std::tolower is undefined for negative
    // values, which bytes above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Empty pieces are kept: "a__b" split at "_" gives "a", "" and "b". An empty text gives one empty
// piece, so callers that want an empty list test for that first.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        pieces.emplace_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + separator.size();
    }
}

template <class T>
T* inScene() {
    // Gives null when the scene has no such component, so every caller tests the result.
    return engine::Engine::current().findComponent<T>();
}

} // namespace

// Turns "True_false_TRUE" into {true, false, true}. A word that is neither true nor false is
// logged and stored as false instead of being dropped, because the position says which entrance a
// switch belongs to. A trailing "_" therefore adds one more false.
std::vector<bool> parseEntrances(const std::string& text) {
    std::vector<bool> switches;
    if (text.empty()) return switches;
    for (const std::string& piece : splitAt(text, "_")) {
        std::string word = lowered(piece);
        if (word != "true" && word != "false") engine::log().fail("无法将字符串 '{}' 转换为布尔值", piece);
        switches.push_back(word == "true");
    }
    return switches;
}

namespace {

// A member of the record named by a text, as the enumeration spells it.
template <class E>
auto byName(std::optional<E> (*named)(std::string_view), E ChannelObj::*member, const char* unknown) {
    // Builds a reader for one key. On a value that is not a text, or on an unknown name, it fills
    // error and returns false without touching the record, so the member keeps the default it was
    // constructed with.
    return [named, member, unknown](const engine::Json& value, ChannelObj& record, std::string& error) {
        const std::string* name = value.text();
        std::optional<E> found = name ? named(*name) : std::nullopt;
        if (!found) {
            error = name ? std::string(unknown) + " '" + *name + "'"
                         : std::string("expected a text, found ") + engine::Json::kindName(value.kind());
            return false;
        }
        record.*member = *found;
        return true;
    };
}

const engine::JsonRecord<ChannelObj>& channelFields() {
    // Built on first use and shared afterwards. Two keys differ from their members: channelName
    // fills initChannel, and entrance fills entranceArr. A new field also has to be added to
    // resetChannelValues, channelRecord and the copy in callChannel.
    static const auto fields =
        engine::JsonRecord<ChannelObj>()
            .custom("channelName", byName(channelNamed, &ChannelObj::initChannel, "未知渠道"))
            .custom("platform", byName(platformNamed, &ChannelObj::platform, "未知平台"))
            .field("mail", &ChannelObj::mail)
            .field("moreGames", &ChannelObj::moreGames)
            .field("ysclBtn", &ChannelObj::ysclBtn)
            .field("showMail", &ChannelObj::showMail)
            .field("showAdIcon", &ChannelObj::showAdIcon)
            .field("showExit", &ChannelObj::showExit)
            .field("showLogout", &ChannelObj::showLogout)
            .field("showSideCard", &ChannelObj::showSideCard)
            .field("safeSize", &ChannelObj::safeSize)
            .custom("entrance",
                    [](const engine::Json& value, ChannelObj& record, std::string& error) {
                        const std::string* text = value.text();
                        if (!text) {
                            error =
                                std::string("expected a text, found ") + engine::Json::kindName(value.kind());
                            return false;
                        }
                        // A bad word inside the text does not fail the key; parseEntrances has
                        // already logged it and put false in its place.
                        record.entranceArr = parseEntrances(*text);
                        return true;
                    })
            .field("SCIauthor", &ChannelObj::SCIauthor)
            .field("SCInumber", &ChannelObj::SCInumber)
            .field("AGE", &ChannelObj::AGE);
    return fields;
}

} // namespace

void ClientIdeMessage::onWake() {
    // A scene that brings its own receiver would make a second one. The newcomer destroys its
    // object and returns before it can replace instance, reset values or report Ready, so the
    // first keeps its callbacks.
    if (instance && instance.get() != this) {
        engine().log().plain("销毁自身");
        engine().destroy(object());
        return;
    }
    engine().log().plain("赋值自身instance");
    instance = this;
    engine().keepAcrossLoads(object());
    // Values are put to their defaults before Ready is reported, so a reply to it cannot be
    // overwritten by the reset.
    resetChannelValues();
    ClientIdeSystem::Control(ClientIde::Ready);
}

void ClientIdeMessage::onStart() {
    sceneLoaded_ = engine().scenes().loaded.listen([this](engine::Scene&) { onSceneLoaded(); });
}

void ClientIdeMessage::resetChannelValues() {
    initChannel = Channel::Null;
    platform = Platform::Null;
    mail.clear();
    SCIauthor.clear();
    SCInumber.clear();
    showMail = moreGames = ysclBtn = showAdIcon = showLogout = showExit = showSideCard = false;
    safeSize = 0;
    AGE = 0;
    entranceArr.clear();
}

ChannelObj ClientIdeMessage::channelRecord() const {
    // The arguments go by position and several neighbours are bools, so a swapped pair would still
    // compile. Keep them in the constructor's order.
    return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout,
                      showExit, showSideCard, safeSize, entranceArr, SCIauthor, SCInumber, AGE);
}

// ---- rewarded video ----

void ClientIdeMessage::callMsg(const std::string& text) {
    engine().log().plain("接收成功");
    if (text.empty()) return; // not a result: the video stays pending
    // The callback is taken out and the slot emptied before the call. A callback that asks for
    // another video can then fill the slot without having it cleared afterwards, and a repeated
    // reply finds nothing to settle.
    BoolCallback pending = std::move(Action);
    Action = nullptr;
    if (pending) pending(true);
}

// Unlike callMsg, an empty text also settles the video here, with false.
void ClientIdeMessage::callFail(const std::string& text) {
    engine().log().plain("err：" + text);
    BoolCallback pending = std::move(Action);
    Action = nullptr;
    if (pending) pending(false);
}

// ---- channel ----

void ClientIdeMessage::callChannel(const std::string& info) {
    // An empty reply changes no value, but it still answers a waiting request below with what is
    // held now.
    if (info.empty()) {
        engine().log().plain("使用默认参数");
    } else {
        std::string error;
        std::optional<engine::Json> json = engine::Json::parse(info, &error);
        if (!json || !json->isObject()) {
            // Not a record at all: the values received before stay, as for an empty reply.
            engine().log().fail("渠道信息无法解析, 使用已有参数: {}", json ? "not a JSON object" : error);
        } else {
            // Each key the reply leaves out, or gives a value that cannot be used, takes its default.
            ChannelObj record;
            channelFields().readLenient(*json, record, [&](const std::string& problem) {
                engine().log().fail("渠道信息 {}, 按默认值处理", problem);
            });
            // Every value is copied from the fresh record, so nothing from an earlier reply
            // survives a readable one, even for keys this reply leaves out.
            initChannel = record.initChannel;
            platform = record.platform;
            mail = record.mail;
            moreGames = record.moreGames;
            ysclBtn = record.ysclBtn;
            showMail = record.showMail;
            showAdIcon = record.showAdIcon;
            showExit = record.showExit;
            showLogout = record.showLogout;
            showSideCard = record.showSideCard;
            safeSize = record.safeSize;
            entranceArr = record.entranceArr;
            SCIauthor = record.SCIauthor;
            SCInumber = record.SCInumber;
            AGE = record.AGE;
        }
    }
    // One reply answers one request, the oldest. With nobody waiting, the values above are updated
    // all the same. The entry leaves the queue before its callback runs, so the callback may queue
    // a new request.
    if (ActionCh.empty()) return;
    ChannelCallback oldest = std::move(ActionCh.front());
    ActionCh.pop_front();
    if (oldest) oldest(channelRecord());
}

// ---- customised pictures ----

void ClientIdeMessage::callImgArr(const std::string& text) {
    // The text is a number, the separator, then base64 picture data. "2_QVR_" followed by data
    // shows that data; "2_QVR_" alone asks for the second default picture, customizeImgArr[1].
    if (ActionIMG.empty()) {
        engine().log().fail("自定义图片回复没有对应的请求, 已忽略");
        return;
    }
    ImageCallback oldest = std::move(ActionIMG.front());
    ActionIMG.pop_front();
    std::shared_ptr<engine::Picture> picture;
    std::size_t at = text.find(ImageSeparator);
    if (at == std::string::npos) {
        // The reply still answers its request, so the next reply meets the next request.
        engine().log().fail("自定义图片回复缺少分隔符 _QVR_, 没有图片");
    } else {
        std::string_view data = std::string_view(text).substr(at + ImageSeparator.size());
        if (!data.empty()) {
            std::string error;
            if (auto bytes = engine::decodeBase64(data)) {
                picture = engine::Picture::decode(*bytes, error);
            } else {
                error = "not base64";
            }
            // Data that was sent but cannot be read leaves the picture null; the default picture
            // is not used instead.
            if (!picture) engine().log().fail("自定义图片无法读取: {}", error);
        } else {
            std::optional<int> n = engine::parseDecimal(std::string_view(text).substr(0, at));
            // The number counts from 1, so 0, a negative, a non-number or one past the list's size
            // is refused before it becomes an index.
            if (!n || *n < 1 || static_cast<std::size_t>(*n) > customizeImgArr.size()) {
                engine().log().fail("没有第{}张默认图片", std::string_view(text).substr(0, at));
            } else {
                const engine::PictureRef& ref = customizeImgArr[static_cast<std::size_t>(*n - 1)];
                // This text is what gets logged when the search finds no file; a failed load can
                // put its own reason there.
                std::string error = "no such picture";
                std::filesystem::path file = engine().assets().find("pictures", ref.path, {".png"});
                if (!file.empty()) picture = engine::Picture::load(file, error);
                if (!picture) engine().log().fail("默认图片 {} 无法读取: {}", ref.path, error);
            }
            engine().log().plain("没有自定义图片使用默认参数");
        }
    }
    // Called on failures too, with a null picture, so the requester must be ready for one.
    if (oldest) oldest(std::move(picture));
}

// ---- privacy text and paths ----

void ClientIdeMessage::callYSVal(const std::string& text) {
    // An empty text is only logged; the waiting callback still receives it and has to cope with
    // it.
    if (text.empty()) engine().log().plain("没有接收到参数");
    TextCallback pending = std::move(ActionString);
    ActionString = nullptr;
    if (pending) pending(text);
}

void ClientIdeMessage::callAbPath(const std::string& text) {
    std::vector<std::string> paths;
    // The paths come one to a line. An empty text is not split, since that would give one empty
    // path instead of an empty list.
    if (!text.empty()) paths = splitAt(text, "\n");
    PathsCallback pending = std::move(ActionAb);
    ActionAb = nullptr;
    if (pending) pending(paths);
}

// ---- the scene's views ----

void ClientIdeMessage::abMask(const std::string&) {
    if (auto* mask = inScene<NativeAdMask>()) mask->Show();
}

void ClientIdeMessage::callAcceptOperate(const std::string& type) {
    if (auto* operate = inScene<JOperateFunction>()) operate->AcceptOperate(type);
}

void ClientIdeMessage::callNaviteData(const std::string& json) {
    engine().log().plain("接受到调用命令================>");
    std::string error;
    // The text is decoded before a view is looked for, so an unreadable one leaves the view as it
    // was.
    std::optional<QVRNaviteAdData> data = decodeNaviteAdData(json, error);
    if (!data) {
        engine().log().fail("原生加载失败: {}", error);
        return;
    }
    NativeAdCanvas* view = nullptr;
    for (NativeAdCanvas* c : engine().findComponents<NativeAdCanvas>())
        if (!dynamic_cast<NativeIconCanvas*>(c)) view = view ? view : c;
    if (!view) {
        engine().log().plain("请添加广告预制体");
        return;
    }
    view->showNativeAD(*data);
}

void ClientIdeMessage::hideNavite(const std::string&) {
    // Picks its canvas by the same rule as callNaviteData, the first that is not an icon canvas,
    // so that showing and hiding meet the same one.
    for (NativeAdCanvas* c : engine().findComponents<NativeAdCanvas>())
        if (!dynamic_cast<NativeIconCanvas*>(c)) {
            c->onCallNativeClose();
            return;
        }
    engine().log().plain("请添加广告预制体");
}

void ClientIdeMessage::callIconNaviteData(const std::string& json) {
    std::string error;
    std::optional<QVRNaviteAdData> data = decodeNaviteAdData(json, error);
    if (!data) {
        engine().log().fail("原生ICON加载失败: {}", error);
        return;
    }
    auto* view = inScene<NativeIconCanvas>();
    if (!view) {
        engine().log().plain("请添加广告预制体");
        return;
    }
    view->showNativeAD(*data);
}

void ClientIdeMessage::hideIconNavite(const std::string&) {
    if (auto* view = inScene<NativeIconCanvas>())
        view->onCallNativeClose();
    else
        engine().log().plain("请添加ICON广告预制体");
}

void ClientIdeMessage::IconSetActive(const std::string& text) {
    // Only the exact text "true" switches the group on; "True", "1" or an empty text switches it
    // off.
    if (auto* view = inScene<NativeIconCanvas>()) view->setIconGroupActive(text == "true");
}

void ClientIdeMessage::callSHowPP(const std::string& text) {
    auto* screen = inScene<NativePrivacyScreen>();
    if (!screen) {
        engine().log().fail("场景中没有隐私政策界面");
        return;
    }
    // Any text other than "jump", the empty one included, shows the policy.
    if (text == "jump")
        screen->openGame();
    else
        screen->showPPScene();
}

void ClientIdeMessage::OpenPrivacyPolicy(const std::string&) {
    engine().scenes().load("JPrivacyPolicy");
}

// The layer addresses a handler by its name as text, so a handler renamed or left out here can no
// longer be reached, and the compiler will not notice the mismatch with the layer.
REGISTER_COMPONENT(ClientIdeMessage,
                   FIELD(customizeImgArr),
                   FIELD(width),
                   FIELD(height),
                   MESSAGE(callMsg),
                   MESSAGE(callFail),
                   MESSAGE(callChannel),
                   MESSAGE(callImgArr),
                   MESSAGE(callYSVal),
                   MESSAGE(callAbPath),
                   MESSAGE(abMask),
                   MESSAGE(callAcceptOperate),
                   MESSAGE(callNaviteData),
                   MESSAGE(hideNavite),
                   MESSAGE(callIconNaviteData),
                   MESSAGE(hideIconNavite),
                   MESSAGE(IconSetActive),
                   MESSAGE(callSHowPP),
                   MESSAGE(OpenPrivacyPolicy),
                   MESSAGE(AdjustCanvasScalers));
