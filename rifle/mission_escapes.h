#pragma once
// The escape flags of the mission scripts and gunmen the referee looks at when a loss is
// reported. Those scripts sit above the referee, so their flags live here and each script names
// its own (`static inline bool& escape = MissionEscapes::Level1;`).

struct MissionEscapes {
    static inline bool Level1 = false;
    static inline bool AttackersSniper = false;
    static inline bool Level02Walk = false;
    static inline bool Level3 = false;
    static inline bool Level9a = false;
    static inline bool Level6 = false;
    static inline bool Level7 = false;
    static inline bool Level8 = false;
    static inline bool Level12 = false;
    static inline bool Level14First = false;
    static inline bool Level15 = false;
};
