#pragma once
// An engine for the panels' tests: a data folder with the game's panel templates, small level
// scenes ("Level1".."Level12", each carrying GameScene) and an empty "MainMenu", a scripted
// publisher layer that answers the channel and picture requests, and the receiver. Any error
// line logged fails the test.

#include "bridge/client_ide_message.h"
#include "engine/core/ref.h"
#include "engine/platform/scripted_transport.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using testing_support::the;

struct PanelFlowTest : ::testing::Test {
    PanelFlowTest();
    void TearDown() override;

    // Frames of `dt` seconds (exact in binary, so that whole seconds add up exactly).
    void run(float seconds, float dt = 0.25f);
    // The parameters of every command of that name sent so far, in order.
    std::vector<std::string> sent(const std::string& command) const;
    // How many objects carry the component, also inactive ones.
    template <class T>
    std::size_t count() const {
        return e->findComponents<T>(true).size();
    }
    // The panel as a player opens it: any live one closed first, then a fresh one shown and
    // settled.
    template <class T>
    T& reopen() {
        UIManager& ui = UIManager::Instance();
        if (ui.GetPanel<T>()) {
            ui.HidePanel<T>();
            run(1);
        }
        T& panel = the(ui.ShowPanel<T>());
        run(0.5f);
        return panel;
    }
    // The layer's answer to the next rewarded video: watched or not.
    void answerVideo(bool watched);
    // The channel record every later request gets.
    void answerChannel(const std::string& json);

    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    engine::ScriptedTransport* layer = nullptr;
};
