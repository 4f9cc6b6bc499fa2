/*
 * Converts channels and platforms to and from their names through two tables indexed by the
 * enumeration's value. Both directions read the same table, so a name that parses also prints back
 * unchanged.
 */
#include "bridge/channel.h"

#include <array>

namespace {

// Entries must stand in the order of the enumeration, since position is the value: "oppo" at index
// 7 is Channel::oppo. A new channel needs its name at the same place and a larger size.
constexpr std::array<std::string_view, 27> ChannelNames = {
    "Null",        "vivo",       "huawei",     "huawei_o",     "huawei_blank", "test",         "xiaomi",
    "oppo",        "honor",      "honor_o",    "douyin",       "douyin_rpk",   "vivo_rpk",     "vivo_o_rpk",
    "oppo_rpk",    "oppo_o_rpk", "xiaomi_rpk", "xiaomi_o_rpk", "huawei_rpk",   "huawei_o_rpk", "honor_rpk",
    "honor_o_rpk", "google",     "g233",       "wx",           "ohmo",         "other",
};
constexpr std::array<std::string_view, 8> PlatformNames = {"Android", "Ios",   "WebGL", "Ohmo",
                                                           "Rpk",     "Ohter", "Pc",    "Null"};

// The match is exact and case-sensitive; an unknown name gives nullopt.
template <class E, std::size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::optional<Channel> channelNamed(std::string_view name) {
    return named<Channel>(ChannelNames, name);
}

std::optional<Platform> platformNamed(std::string_view name) {
    return named<Platform>(PlatformNames, name);
}

std::string_view nameOf(Channel channel) {
    // A value outside the table makes at() throw std::out_of_range.
    return ChannelNames.at(static_cast<std::size_t>(channel));
}

std::string_view nameOf(Platform platform) {
    return PlatformNames.at(static_cast<std::size_t>(platform));
}

bool isOppoChannel(Channel channel) {
    return channel == Channel::oppo || channel == Channel::oppo_rpk || channel == Channel::oppo_o_rpk;
}
