#pragma once
// Every key the game keeps in the preference store, with its kind and the value a read gives
// when the key is absent. Families of keys take a decimal number appended without a separator
// (`numbered(GirdBox, 3)` is "GirdBox3"). Code that reads or writes the store names its key from
// here, so one list says what a player's save holds.

#include <string>
#include <string_view>

namespace PrefKeys {

enum class Kind { Int, Float, Text };

struct Key {
    std::string_view name;
    Kind kind;
    std::string_view absent; // as text; "written only" keys are never read back
};

// ---- the panel flow's profile ----
inline constexpr Key TestCoins{"TestCoins", Kind::Int, "0"};
inline constexpr Key TestBrawns{"TestBrawns", Kind::Int, "0"};
inline constexpr Key TestBrawnsTime{"TestBrawnsTime", Kind::Text, ""};
inline constexpr Key TestLevels{"TestLevels", Kind::Int, "0"};
inline constexpr Key GameMusicValue{"GameMusicValue", Kind::Float, "0"};
inline constexpr Key GameSoundValue{"GameSoundValue", Kind::Float, "0"};
inline constexpr Key FirstTestValue{"FirstTestValue", Kind::Int, "0"};
// ---- shops ----
inline constexpr Key QuillfenGun{"QuillfenGun", Kind::Int, "0"}; // + n
inline constexpr Key selectedgun{"selectedgun", Kind::Int, "0"};
inline constexpr Key TorvakItemSkin{"TorvakItemSkin", Kind::Int, "0"}; // + n
inline constexpr Key CurrentTorvakSkinNum{"CurrentTorvakSkinNum", Kind::Int, "0"};
inline constexpr Key PellanItemSkin{"PellanItemSkin", Kind::Int, "0"}; // + n
inline constexpr Key PellanCurrentSkinNum{"PellanCurrentSkinNum", Kind::Int, "0"};
inline constexpr Key Skin{"Skin", Kind::Int, "written only"};
inline constexpr Key Skin_Skin{"Skin_Skin", Kind::Int, "written only"};  // + n
inline constexpr Key LumewayItemWear{"LumewayItemWear", Kind::Int, "0"}; // + n
inline constexpr Key CurrentWearNum{"CurrentWearNum", Kind::Int, "-1"};
inline constexpr Key BranNochItemSkin{"BranNochItemSkin", Kind::Int, "0"}; // + n
inline constexpr Key CurrentBrannochSkinNum{"CurrentBrannochSkinNum", Kind::Int, "0"};
inline constexpr Key Racingcar_FirstTime{"Racingcar_FirstTime", Kind::Int, "written only"};
// ---- reward panels ----
inline constexpr Key SummaGift{"SummaGift", Kind::Int, "0"};
inline constexpr Key New_GirdBox{"New_GirdBox", Kind::Int, "written only"}; // + n
inline constexpr Key GirdBox{"GirdBox", Kind::Int, "0"};                    // + n
inline constexpr Key checkDayCount{"checkDayCount", Kind::Int, "0"};
inline constexpr Key checkDay{"checkDay", Kind::Text, ""};
inline constexpr Key CheckInRecord{"CheckInRecord", Kind::Int, "0"}; // + n
// ---- the classic flow ----
inline constexpr Key cash{"cash", Kind::Int, "0"};
inline constexpr Key FreeScore{"FreeScore", Kind::Int, "0"};
inline constexpr Key Timer{"Timer", Kind::Float, "0"};
inline constexpr Key Level{"Level", Kind::Int, "0"}; // + n, 2 to 20
inline constexpr Key gun{"gun", Kind::Int, "0"};     // + n, 1 to 4
inline constexpr Key TheFirstTimes_Gun{"TheFirstTimes_Gun", Kind::Int, "0"};
inline constexpr Key firsttimer{"firsttimer", Kind::Int, "0"};
inline constexpr Key Active{"Active", Kind::Int, "written only"};
inline constexpr Key PlayDate{"PlayDate", Kind::Text, ""};
inline constexpr Key time{"time", Kind::Text, ""};
inline constexpr Key timeHr{"timeHr", Kind::Text, ""};
inline constexpr Key d{"d", Kind::Int, "written only"};
inline constexpr Key first{"first", Kind::Int, "0"};
inline constexpr Key statictimer{"statictimer", Kind::Float, "0"};
inline constexpr Key rewardedtimer{"rewardedtimer", Kind::Float, "0"};
inline constexpr Key spintimer{"spintimer", Kind::Float, "0"};
// ---- start-up ----
inline constexpr Key AgreePrivacyPolicy{"Agree to the privacy policy", Kind::Text, ""};

// A key of a numbered family: the name with n appended in decimal.
inline std::string numbered(const Key& family, int n) {
    return std::string(family.name) + std::to_string(n);
}

} // namespace PrefKeys
