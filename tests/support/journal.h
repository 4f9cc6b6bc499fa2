#pragma once
// A component that writes every hook it gets into a shared journal, for lifecycle tests.

#include "engine/core/component.h"
#include "engine/core/component_type.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class JournalProbe : public engine::Component {
public:
    static std::vector<std::string> journal; // "name:hook" lines, in call order
    std::string label = "probe";
    // Extra behaviour for a test, run inside the hook of the same name.
    std::function<void(JournalProbe&)> whenWake, whenStart, whenFrame;

    static void note(const std::string& line) { journal.push_back(line); }

private:
    void onWake() override;
    void onEnable() override { note(label + ":enable"); }
    void onStart() override;
    void onPhysicsStep() override { note(label + ":step"); }
    void onFrame() override;
    void onDisable() override { note(label + ":disable"); }
    void onDestroy() override { note(label + ":destroy"); }
};

} // namespace testing_support
