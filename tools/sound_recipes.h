#pragma once
// The game's generated sounds: each one's name (its file is sounds/NAME.wav), its length, its
// level and the recipe that plays it into a track.

#include "tools/synth.h"

#include <span>
#include <string_view>

namespace synth {

inline constexpr int MusicBeats = 16;    // the music loop: four bars of four beats
inline constexpr double MusicTempo = 90; // beats per minute; a beat is a whole number of samples

struct SoundRecipe {
    const char* name;
    double seconds; // length of the file
    bool loops;     // made to repeat without a seam
    float peak;     // 0..1, the largest sample after levelling
    void (*make)(Track& track);
};

// Every generated sound, in a fixed order.
std::span<const SoundRecipe> soundRecipes();
// The recipe of that name, or null.
const SoundRecipe* findRecipe(std::string_view name);
// The finished samples: the recipe played, levelled to its peak, and faded out unless it loops.
std::vector<float> render(const SoundRecipe& recipe);

// A note's frequency in hertz from its MIDI number (69 is the A at 440 Hz).
double noteHz(int note);

// The recipes, grouped by the file that holds them.
void makeSniperShoot(Track& track); // weapon_sounds.cpp
void makeBolt(Track& track);
void makeCasing1(Track& track);
void makeCasing2(Track& track);
void makeHitFlesh(Track& track); // impact_sounds.cpp
void makeHitStone(Track& track);
void makeClick(Track& track); // interface_sounds.cpp
void makeBagTap(Track& track);
void makeWin(Track& track);
void makeLost(Track& track);
void makeMusic(Track& track);       // music.cpp
void makeCityTraffic(Track& track); // ambience_sounds.cpp
void makeDocks(Track& track);
void makeNightWind(Track& track);

} // namespace synth
