#pragma once
// Tells the player, once per run each, that their progress cannot be saved right now, and that
// an old save could not be read and was kept aside. The store reports the state; the words and
// the toast are the game's, in the game's language.

namespace engine {
class PrefStore;
}

class SaveNotice {
public:
    // Called every frame: sends a toast for what the store reports, at most once each.
    void check(const engine::PrefStore& prefs);

private:
    bool toldCannotSave = false;
    bool toldKeptAside = false;
};
