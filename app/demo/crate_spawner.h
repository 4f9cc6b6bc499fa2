#pragma once
// Makes copies of a template at random places around itself on a timer; each copy lives for a
// while and is then destroyed.

#include "engine/core/component.h"

class CrateSpawner : public engine::Component {
public:
    engine::TemplateRef spawns; // the template each copy is made from
    float firstDelay = 0.5f;    // seconds
    float interval = 1.0f;      // seconds between two copies
    float radius = 5.0f;        // world units
    float lifetime = 3.0f;      // seconds each copy lives
    int limit = 20;             // copies in all
    int made = 0;

private:
    void onStart() override;
    void spawn();
};
