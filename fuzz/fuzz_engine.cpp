/*
 * Builds the one engine and receiver shared by the whole fuzzing run, so whatever an input changes
 * in them is still there for the next one.
 */
#include "fuzz/fuzz_engine.h"

#include "engine/core/scene_object.h"
#include "engine/platform/scripted_transport.h"

FuzzEngine& FuzzEngine::get() {
    static FuzzEngine instance;
    return instance;
}

FuzzEngine::FuzzEngine() : engine(engine::EngineConfig{.seed = 1, .quiet = true}) {
    engine.log().setSilent(true);
    engine::ScriptedTransport::install(engine);
    receiver = engine.createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    receiver->customizeImgArr = {{"Fuzz/NoSuchPicture"}};
}
