#pragma once
// A call written in data: a named message (a MESSAGE its components register) sent to one object,
// with an optional argument. Buttons and other widgets keep lists of these, so a scene wires a
// button to an operation in one line:
//
//     "clickActions": [ { "target": "@referee", "call": "PauseButton" } ]
//     "clickActions": [ { "target": "@music", "call": "SetVolume", "argument": 0.5 } ]
//
// Loading checks that the target is in the file and that something on it handles the call.

#include "engine/core/ref.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

class SceneObject;

using ActionArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct ObjectAction {
    Ref<SceneObject> target;
    std::string call;        // the message's name
    ActionArgument argument; // monostate: the message takes none

    // Sends the message to the target's components; nothing when the target is gone or inactive.
    void invoke() const;
};

// Each action of the list in order. A list may be changed by its own calls: it is copied first.
void invokeAll(const std::vector<ObjectAction>& actions);

} // namespace engine
