#pragma once
// The player's profile in the panel flow: coins, brawns (energy that time gives back), unlocked
// levels, the two volumes and the level being played. Every value is cached after its first
// read and written to the preference store and saved at once on every change, except that
// changes made under one OneSave are saved together. It also tells the player, through the
// publisher layer, when their progress cannot be saved or an old save could not be read.
//
// One profile per engine: made on first use, kept until the engine ends (which on the phone is
// the process), untouched by scene loads.

#include "core/pref_keys.h"
#include "core/save_notice.h"
#include "engine/core/engine_module.h"
#include "engine/platform/local_time.h"

#include <string>

namespace engine {
class Engine;
class PrefStore;
} // namespace engine

class BrawnManager : public engine::EngineModule {
public:
    static BrawnManager& Instance();
    explicit BrawnManager(engine::Engine& engine);

    // While one lives, the profile's changes wait; when the last one ends they are saved as one
    // batch, so keys that belong together (a brawn credit and its time stamp) land together or
    // not at all. Changes written straight to the store meanwhile join the batch.
    class OneSave {
    public:
        explicit OneSave(BrawnManager& profile);
        ~OneSave();
        OneSave(const OneSave&) = delete;
        OneSave& operator=(const OneSave&) = delete;

    private:
        BrawnManager& profile_;
    };

    std::string CoinsPPName{PrefKeys::TestCoins.name};
    std::string BrawnsPPName{PrefKeys::TestBrawns.name};
    int BrawnsMax = 10;   // time regenerates brawns up to this count
    int BrawnsTime = 300; // seconds of waiting per regenerated brawn
    std::string BrawnsTimePPName{PrefKeys::TestBrawnsTime.name};
    std::string MusicPPName{PrefKeys::GameMusicValue.name};
    std::string SoundPPName{PrefKeys::GameSoundValue.name};
    int tempLevelId = 1; // the level chosen for play; memory only
    std::string levelSaveName{PrefKeys::TestLevels.name};

    int Coins();
    void Coins(int value);
    void AddCoins(int coinsNum);
    void DelCoins(int coinsNum);

    int Brawns();
    void Brawns(int value);
    void AddBrawns(int brawnNum);
    // Time's credit of n brawns. It fills up to BrawnsMax and no further: a count already at or
    // above the maximum (rewards are not capped) stays as it is.
    void AddBrawnByTime(int brawnNum);

    const std::string& GetBrawnsTime();
    void GetBrawnsTime(const std::string& value);
    // The regeneration stamp as a date-time. A stamp that does not read (damaged, or written by
    // something else) counts as `now`, with one log line, so it can neither stop the menu nor
    // mint brawns; the caller writes a fresh stamp on its next step.
    engine::LocalDateTime BrawnsStamp(const engine::LocalDateTime& now);

    float MusicValue();
    void MusicValue(float value);
    float SoundValue();
    void SoundValue(float value);

    // The store was erased: every value is read from it again.
    void Forget();

    int Levels();
    void Levels(int value);
    void NextLevel();
    void SkipLevel();

private:
    // The cached integer, read from the store while it holds its not-read-yet value.
    int cached(int& cache, int notRead, const std::string& key);
    void write(int& cache, const std::string& key, int value); // cache, store, save
    void save();                                               // now, unless a OneSave holds it
    engine::PrefStore& prefs();
    void lateFrame() override; // the notices

    engine::Engine& engine_;
    int coins = 0;             // 0: not read yet
    int brawns = -1;           // -1: not read yet
    std::string getBrawnsTime; // empty: not read yet
    float musicValue = 1;
    float soundValue = 1;
    int levels = 1;    // 1: not read yet
    int savesHeld = 0; // OneSave objects alive
    SaveNotice notice;
};
