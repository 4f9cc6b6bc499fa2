/*
 * Stands between the game and the preference store for the player's coins, brawns, levels, stamp
 * and volumes. The integer getters go through `cached` and their setters through `write`, which
 * updates the cache and the store and then asks for a save. That save is skipped while any OneSave
 * is alive, and the last one to end makes it instead. The volumes differ: their getters read the
 * store on every call.
 */
#include "core/brawn_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"

#include <algorithm>

BrawnManager& BrawnManager::Instance() {
    return engine::Engine::current().moduleOrAdd<BrawnManager>();
}

BrawnManager::BrawnManager(engine::Engine& engine) : engine_(engine) {}

BrawnManager::OneSave::OneSave(BrawnManager& profile) : profile_(profile) {
    // A count, not a flag, so that holds can nest: an inner one ending takes it from 2 to 1 and
    // saves nothing.
    ++profile_.savesHeld;
}

BrawnManager::OneSave::~OneSave() {
    // The count must drop before save() is called, because save() does nothing while it is above
    // 0.
    if (--profile_.savesHeld == 0) profile_.save();
}

void BrawnManager::save() {
    // Only the saving waits: the new value is already in the store, so reads see it during a hold.
    if (savesHeld == 0) prefs().save();
}

void BrawnManager::lateFrame() {
    notice.check(prefs());
}

engine::PrefStore& BrawnManager::prefs() {
    return engine_.prefs();
}

int BrawnManager::cached(int& cache, int notRead, const std::string& key) {
    // A stored value equal to `notRead` is read afresh on each call, as with 0 coins. Absent
    // brawns read as 0, which differs from -1 and is therefore cached.
    if (cache == notRead) cache = prefs().getInt(key, 0);
    return cache;
}

void BrawnManager::write(int& cache, const std::string& key, int value) {
    cache = value;
    prefs().setInt(key, value);
    save();
}

int BrawnManager::Coins() {
    return cached(coins, 0, CoinsPPName);
}

void BrawnManager::Coins(int value) {
    write(coins, CoinsPPName, value);
}

void BrawnManager::AddCoins(int coinsNum) {
    Coins(Coins() + coinsNum);
}

void BrawnManager::DelCoins(int coinsNum) {
    Coins(Coins() - coinsNum);
}

int BrawnManager::Brawns() {
    return cached(brawns, -1, BrawnsPPName);
}

void BrawnManager::Brawns(int value) {
    write(brawns, BrawnsPPName, value);
}

void BrawnManager::AddBrawns(int brawnNum) {
    Brawns(Brawns() + brawnNum);
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    int now = Brawns();
    // With a maximum of 10, 5 + 5 is added in full and 8 + 4 is cut to 10; 14 + 2 matches neither
    // branch, so nothing is written.
    if (now + brawnNum <= BrawnsMax) {
        Brawns(now + brawnNum);
    } else if (now < BrawnsMax) {
        Brawns(BrawnsMax);
    }
}

const std::string& BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = prefs().getString(BrawnsTimePPName, "");
    return getBrawnsTime;
}

void BrawnManager::GetBrawnsTime(const std::string& value) {
    getBrawnsTime = value;
    prefs().setString(BrawnsTimePPName, value);
    save();
}

engine::LocalDateTime BrawnManager::BrawnsStamp(const engine::LocalDateTime& now) {
    const std::string& text = GetBrawnsTime();
    if (auto stamp = engine::LocalDateTime::parse(text)) return *stamp;
    engine_.log().fail("体力时间无法读取: \"{}\", 按当前时间计算", text);
    return now;
}

float BrawnManager::MusicValue() {
    // An absent key reads as 0, that is silence; BKMusic stores 1 on a first run for this reason.
    musicValue = prefs().getFloat(MusicPPName, 0);
    return musicValue;
}

void BrawnManager::MusicValue(float value) {
    musicValue = value;
    prefs().setFloat(MusicPPName, value);
    save();
}

float BrawnManager::SoundValue() {
    soundValue = prefs().getFloat(SoundPPName, 0);
    return soundValue;
}

void BrawnManager::SoundValue(float value) {
    soundValue = value;
    prefs().setFloat(SoundPPName, value);
    save();
}

// The volumes need no reset here, since their getters do not rely on the cached value.
void BrawnManager::Forget() {
    // Back to the caches' not-read-yet values.
    coins = 0;
    brawns = -1;
    getBrawnsTime.clear();
    levels = 1;
    tempLevelId = 1;
}

int BrawnManager::Levels() {
    return cached(levels, 1, levelSaveName);
}

void BrawnManager::Levels(int value) {
    write(levels, levelSaveName, value);
}

void BrawnManager::NextLevel() {
    Levels(Levels() + 1);
}

void BrawnManager::SkipLevel() {
    // The last step is from 11 to 12; from 12 on a skip changes nothing, while NextLevel has no
    // such limit.
    if (Levels() <= 11) Levels(Levels() + 1);
}
