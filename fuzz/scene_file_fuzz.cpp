// A scene file and the templates it starts from, as a player or a broken download may leave them:
// read, checked and built as a scene load does, then thrown away.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"
#include "fuzz/file_bundle.h"
#include "fuzz/fuzz_engine.h"
#include "fuzz/scratch_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    FuzzEngine& f = FuzzEngine::get();
    const std::string shown = "scenes/Fuzz.json";

    FileBundle bundle = splitBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    folder.clear();
    folder.write(shown, bundle.scene);
    for (const BundledTemplate& t : bundle.templates)
        if (engine::Assets::validResourcePath(t.path))
            folder.write("templates/" + std::string(t.path) + ".json", t.text);

    // Templates are kept once read, so every input gets a data folder of its own.
    engine::Assets assets(folder.root(), f.engine.log());
    try {
        engine::Prototype proto = engine::compilePrototype(engine::readJsonFile(folder.root() / shown, shown),
                                                           shown, false, assets);
        engine::Scene scene("Fuzz", -1);
        for (engine::SceneObject* root : engine::buildPrototype(f.engine, proto, &scene, nullptr))
            f.engine.discardUnderConstruction(*root);
    } catch (const engine::DataError&) {
    }
    f.engine.log().clearCaptured();
    return 0;
}
