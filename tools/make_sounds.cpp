// Writes the game's generated sounds as 16-bit mono WAV files:
//     make_sounds OUTPUT_FOLDER NAME...
// Every name must have a recipe and every recipe must be named, so the build's list of files and
// the recipes cannot drift apart.
#include "tools/sound_recipes.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Renders each sound named on the command line and writes it to its own WAV file, after comparing
// the names with the recipes in both directions. A mismatch or a failed write is reported and
// remembered but does not stop the run, so one run shows every such problem and still writes the
// sounds it can. The exit code is 1 if anything failed.
bool write(const std::filesystem::path& file, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = synth::SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        std::fprintf(stderr, "make_sounds: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    auto frames = static_cast<sf_count_t>(samples.size());
    bool whole = sf_writef_float(out, samples.data(), frames) == frames;
    // Comes before sf_close, since the message is read from the open handle.
    if (!whole) std::fprintf(stderr, "make_sounds: %s was cut short: %s\n", file.c_str(), sf_strerror(out));
    sf_close(out);
    return whole;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER NAME...\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // A set, so a name given twice is rendered once. With no names it is empty, and every recipe
    // is reported below.
    std::set<std::string> named(argv + 2, argv + argc);
    bool ok = true;
    for (const synth::SoundRecipe& recipe : synth::soundRecipes())
        if (!named.contains(recipe.name)) {
            std::fprintf(stderr, "make_sounds: the recipe %s is not in the build's list\n", recipe.name);
            ok = false;
        }
    for (const std::string& name : named) {
        const synth::SoundRecipe* recipe = synth::findRecipe(name);
        if (!recipe) {
            std::fprintf(stderr, "make_sounds: no recipe makes %s\n", name.c_str());
            ok = false;
            continue;
        }
        // The write stands left of the && so that it still runs after an earlier failure.
        ok = write(folder / (name + ".wav"), synth::render(*recipe)) && ok;
    }
    return ok ? 0 : 1;
}
