#pragma once
// A man heading for a destination, who changes pace at the first shot (Level6, Level8):
// `person1` plays the row's start clip; once `delay` has run out after the shot he takes the
// row's pace (and clip). Within EscapeDistance of `destination` (measured to this object) he has
// got away and the loss is reported in full (Level8 writes the log line "over" first). A kill
// score wins (a row per script).
//
// `delay` keeps the scene's value (0 unless set): with 0 the pace changes at the first check
// after the shot.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

struct PersonRunRow {
    const char* startClip;
    const char* shotClip; // null: the clip stays
    float shotSpeed;      // world units per second
    bool logsOver;
    int winScore;
};

class PersonRun : public EscapeScript {
public:
    ~PersonRun() override = 0;

    engine::Ref<engine::SceneObject> person1;
    engine::Ref<engine::SceneObject> destination;
    float delay = 0;               // seconds after the first shot before his pace changes
    float timerdelay = StartDelay; // not read

    static constexpr float EscapeDistance = 3; // world units

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    PersonRun(bool& escape, const PersonRunRow& row)
        : EscapeScript(escape, timerdelay, StartDelay), row_(row) {}

private:
    void begin() override;
    void step() override;

    const PersonRunRow& row_;
};

class Level6 : public PersonRun {
public:
    engine::Ref<engine::SceneObject> zoom; // not used
    static inline bool& escape = MissionEscapes::Level6;
    static constexpr PersonRunRow Row{"walk", "run", 3, false, 30};
    Level6() : PersonRun(escape, Row) {}
};

class Level8 : public PersonRun {
public:
    static inline bool& escape = MissionEscapes::Level8;
    static constexpr PersonRunRow Row{"run", nullptr, 2, true, 30};
    Level8() : PersonRun(escape, Row) {}
};
