#pragma once
// One rifle of the gun shop: what the shop shows of it (its picture is the item's own object)
// and what it costs. Everything but `state` comes from the shop's template.

#include "engine/core/component.h"

#include <string>

class GunsItem : public engine::Component {
public:
    int id = 0; // its index in the shop; "selectedgun" is id + 1 once it is carried
    std::string name;
    std::string nameCh;
    int price = 0; // coins
    int state = 0; // 0 locked, 1 owned
    // Each rating is its bar's fill, 0..1.
    float Damage = 0;
    float Accuracy = 0;
    float FireRate = 0;
    float Portablity = 0;
    float Bullets = 0;
};
