#include "core/brawn_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"

#include <algorithm>

BrawnManager& BrawnManager::Instance() {
    return engine::Engine::current().moduleOrAdd<BrawnManager>();
}

BrawnManager::BrawnManager(engine::Engine& engine) : engine_(engine) {}

engine::PrefStore& BrawnManager::prefs() {
    return engine_.prefs();
}

void BrawnManager::store(const std::string& key, int value) {
    prefs().setInt(key, value);
    prefs().save();
}

int BrawnManager::Coins() {
    if (coins == 0) coins = prefs().getInt(CoinsPPName, 0);
    return coins;
}

void BrawnManager::Coins(int value) {
    coins = value;
    store(CoinsPPName, value);
}

void BrawnManager::AddCoins(int coinsNum) {
    Coins(Coins() + coinsNum);
}

void BrawnManager::DelCoins(int coinsNum) {
    Coins(Coins() - coinsNum);
}

int BrawnManager::Brawns() {
    if (brawns == -1) brawns = prefs().getInt(BrawnsPPName, 0);
    return brawns;
}

void BrawnManager::Brawns(int value) {
    brawns = value;
    store(BrawnsPPName, value);
}

void BrawnManager::AddBrawns(int brawnNum) {
    Brawns(Brawns() + brawnNum);
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    int now = Brawns();
    if (now + brawnNum <= BrawnsMax) {
        Brawns(now + brawnNum);
    } else if (now < BrawnsMax) {
        Brawns(BrawnsMax);
    }
}

std::string BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = prefs().getString(BrawnsTimePPName, "");
    return getBrawnsTime;
}

void BrawnManager::GetBrawnsTime(const std::string& value) {
    getBrawnsTime = value;
    prefs().setString(BrawnsTimePPName, value);
    prefs().save();
}

engine::LocalDateTime BrawnManager::BrawnsStamp(const engine::LocalDateTime& now) {
    std::string text = GetBrawnsTime();
    if (auto stamp = engine::LocalDateTime::parse(text)) return *stamp;
    engine_.log().fail("体力时间无法读取: \"{}\", 按当前时间计算", text);
    return now;
}

float BrawnManager::MusicValue() {
    musicValue = prefs().getFloat(MusicPPName, 0);
    return musicValue;
}

void BrawnManager::MusicValue(float value) {
    musicValue = value;
    prefs().setFloat(MusicPPName, value);
    prefs().save();
}

float BrawnManager::SoundValue() {
    soundValue = prefs().getFloat(SoundPPName, 0);
    return soundValue;
}

void BrawnManager::SoundValue(float value) {
    soundValue = value;
    prefs().setFloat(SoundPPName, value);
    prefs().save();
}

int BrawnManager::Levels() {
    if (levels == 1) levels = prefs().getInt(levelSaveName, 0);
    return levels;
}

void BrawnManager::Levels(int value) {
    levels = value;
    store(levelSaveName, value);
}

void BrawnManager::NextLevel() {
    Levels(Levels() + 1);
}

void BrawnManager::SkipLevel() {
    if (Levels() <= 11) Levels(Levels() + 1);
}
