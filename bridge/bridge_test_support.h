#pragma once
// An engine with a scripted publisher layer and a receiver, for the bridge's tests.

#include "bridge/client_ide_message.h"
#include "engine/platform/scripted_transport.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

struct BridgeTest : ::testing::Test {
    BridgeTest();

    // The layer calls back now, as it would between two frames.
    void callBack(const std::string& method, const std::string& text = "");

    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e;
    engine::ScriptedTransport* layer = nullptr;
    ClientIdeMessage* receiver = nullptr;
};
