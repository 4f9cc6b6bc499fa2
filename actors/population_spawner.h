#pragma once
// `Spawner`: keeps a population of `Objectman` around itself. While fewer objects than
// `enemyCount` carry the template's tag, it makes one every `timeSpawn` seconds of game time at a
// random whole-unit offset of up to `radiun` on x and z, put on the floor: a ray cast down from
// 100 units above the point, the object 1 unit above what it hits. With nothing below, the
// object is made 1 unit above the ray's start and the log says "No Terrain". The spawner's own
// shape, if it has one, is hidden.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"

#include <optional>
#include <string>

class Spawner : public engine::Component {
public:
    engine::TemplateRef Objectman; // what is made; objects with its tag are the population
    float timetemp = 0;            // game time of the last one made (or of the start), seconds
    float timeSpawn = 3;           // seconds between two at least
    int enemyCount = 0;            // the population cap
    int radiun = 0;                // world units: offsets are drawn from -radiun up to radiun - 1

private:
    void onStart() override;
    void onFrame() override;
    engine::Vec3 onFloor(engine::Vec3 point);

    std::string tag_;       // the template's tag, read at start
    bool knownTag_ = false; // the template could be read
};
