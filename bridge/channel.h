#pragma once
// The distribution channel and platform the publisher layer reports, and the channel record
// handed to everyone who asks for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Channel : std::int32_t {
    Null,
    vivo,
    huawei,
    huawei_o,
    huawei_blank,
    test,
    xiaomi,
    oppo,
    honor,
    honor_o,
    douyin,
    douyin_rpk,
    vivo_rpk,
    vivo_o_rpk,
    oppo_rpk,
    oppo_o_rpk,
    xiaomi_rpk,
    xiaomi_o_rpk,
    huawei_rpk,
    huawei_o_rpk,
    honor_rpk,
    honor_o_rpk,
    google,
    g233,
    wx,
    ohmo,
    other,
};

enum class Platform : std::int32_t { Android, Ios, WebGL, Ohmo, Rpk, Ohter, Pc, Null };

// The value a name gives (exactly as the enumeration spells it), or none.
std::optional<Channel> channelNamed(std::string_view name);
std::optional<Platform> platformNamed(std::string_view name);
std::string_view nameOf(Channel channel);
std::string_view nameOf(Platform platform);
// The oppo family lays some screens out differently.
bool isOppoChannel(Channel channel);

class ChannelObj {
public:
    ChannelObj() = default;
    ChannelObj(Channel initChannel_, Platform platform_, std::string mail_, bool moreGames_, bool ysclBtn_,
               bool showMail_, bool showAdIcon_, bool showLogout_, bool showExit_, bool showSideCard_,
               std::int32_t safeSize_, std::vector<bool> entranceArr_, std::string SCIauthor_,
               std::string SCInumber_, std::int32_t AGE_)
        : initChannel(initChannel_), mail(std::move(mail_)), moreGames(moreGames_), ysclBtn(ysclBtn_),
          showMail(showMail_), showAdIcon(showAdIcon_), showLogout(showLogout_), showExit(showExit_),
          showSideCard(showSideCard_), platform(platform_), entranceArr(std::move(entranceArr_)),
          SCIauthor(std::move(SCIauthor_)), SCInumber(std::move(SCInumber_)), AGE(AGE_), safeSize(safeSize_) {
    }

    Channel initChannel = Channel::Null;
    std::string mail;       // customer-service address shown to the player
    bool moreGames = false; // show the button promoting the publisher's other games
    bool ysclBtn = false;   // show the privacy-policy button
    bool showMail = false;
    bool showAdIcon = false;
    bool showLogout = false;
    bool showExit = false; // the game shows its own exit dialog
    bool showSideCard = false;
    Platform platform = Platform::Null;
    std::vector<bool> entranceArr; // the main panel's entrances, in order
    std::string SCIauthor;
    std::string SCInumber;
    std::int32_t AGE = 0;      // age-rating class 1..4; others show no rating
    std::int32_t safeSize = 0; // safe-area inset, canvas units
};
