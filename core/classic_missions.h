#pragma once
// What the classic menu writes to MainMenuStatics::leveltoload for each of its choices: the
// loading scene then loads build index value + 1 (ClassicScenes::indexOf). One table, so the menu
// and the build list's test read the same numbers.

#include <array>
#include <optional>

namespace ClassicScenes {

// The loading scene loads this far past the chosen value.
inline constexpr int LoadOffset = 1;

constexpr int indexOf(int sceneValue) {
    return sceneValue + LoadOffset;
}

// The classic gun screen's play loads the loading scene itself.
inline constexpr int LoadingSceneIndex = 24;

// The two timed modes.
inline constexpr int ScoreModeValue = 2; // build index 3: against the clock, no health bar
inline constexpr int SurvivalValue = 1;  // build index 2: waves of gunmen, a health bar

inline constexpr int Missions = 20;

// The career's scene values, mission 1 first. Mission 6 (the bike thief) sits after the menu's
// own slot; mission 11 (the escort) sits after the loading scene, since 23 would load the loading
// scene itself, which would load itself again every five seconds.
inline constexpr std::array<int, Missions> MissionValues{3,  4,  5,  6,  7,  22, 8,  9,  10, 11,
                                                         24, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The scene value of career mission `mission` (1 to 20); none outside that range.
constexpr std::optional<int> missionValue(int mission) {
    if (mission < 1 || mission > Missions) return std::nullopt;
    return MissionValues[static_cast<std::size_t>(mission - 1)];
}

} // namespace ClassicScenes
