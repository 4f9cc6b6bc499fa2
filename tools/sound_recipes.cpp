/*
 * Holds the table of generated sounds and turns an entry into finished samples. A recipe's
 * function plays into an empty track of the recipe's length, and render then brings that track to
 * its level. Lookups hand out views of and pointers into the constant table, so they stay valid
 * for the whole run.
 */
#include "tools/sound_recipes.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double EndFade = 0.005; // seconds: no click where a one-shot sound ends

constexpr SoundRecipe Recipes[] = {
    {"SniperShoot", 1.8, false, 0.95f, makeSniperShoot},
    {"SniperBolt", 0.7, false, 0.7f, makeBolt},
    {"Button", 0.08, false, 0.5f, makeClick},
    {"Win", 2.2, false, 0.8f, makeWin},
    {"Lost", 2.6, false, 0.8f, makeLost},
    {"WARDRUMSSOUNDEFFE", MusicBeats * 60 / MusicTempo, true, 0.8f, makeMusic},
    {"FDBtn", 0.3, false, 0.5f, makeBagTap},
    {"HitFlesh", 0.4, false, 0.8f, makeHitFlesh},
    {"HitStone", 0.6, false, 0.8f, makeHitStone},
    {"Casing1", 0.6, false, 0.45f, makeCasing1},
    {"Casing2", 0.7, false, 0.45f, makeCasing2},
    {"AmbienceCity", 12, true, 0.6f, makeCityTraffic},
    {"AmbienceDocks", 12, true, 0.6f, makeDocks},
    {"AmbienceNightWind", 12, true, 0.6f, makeNightWind},
};

} // namespace

std::span<const SoundRecipe> soundRecipes() {
    return Recipes;
}

const SoundRecipe* findRecipe(std::string_view name) {
    auto it = std::find_if(std::begin(Recipes), std::end(Recipes),
                           [&](const SoundRecipe& r) { return r.name == name; });
    return it == std::end(Recipes) ? nullptr : &*it;
}

double noteHz(int note) {
    return 440 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<float> render(const SoundRecipe& recipe) {
    Track track(recipe.seconds, recipe.loops);
    recipe.make(track);
    track.normalise(recipe.peak);
    // Fading comes after levelling, so it can only lower samples. A loop is left alone, since a
    // fade would open a gap at its join.
    if (!recipe.loops) track.fadeOut(EndFade);
    return track.samples();
}

} // namespace synth
