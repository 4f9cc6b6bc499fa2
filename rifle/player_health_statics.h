#pragma once
// The player's health, kept process-wide. The player's health component derives from this; the
// counters read it here (they sit below the death handlers) for the health bar and the bonus.

struct PlayerHealthStatics {
    static inline float health = 100; // 100 when a mission scene's player starts
};
