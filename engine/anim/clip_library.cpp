/*
 * Looks a clip up by path, reading its file only the first time. The outcome, a clip or an error,
 * is stored as an entry and later calls answer from it, so a file changed during the run is not
 * read again.
 */
#include "engine/anim/clip_library.h"

#include "engine/anim/clip_file.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<const AnimationClip> ClipLibrary::clip(std::string_view path, std::string& error) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        std::string name(path);
        Entry entry;
        if (!Assets::validResourcePath(path)) {
            entry.error = "'" + name + "' is not a valid clip path";
        } else {
            std::string shown = "anim/" + name + ".json";
            try {
                nlohmann::json doc = readJsonFile(assets_.resourcePath("anim", path, ".json"), shown);
                std::size_t slash = name.rfind('/');
                std::string lastPart = slash == std::string::npos ? name : name.substr(slash + 1);
                entry.clip = std::make_shared<const AnimationClip>(parseClip(doc, shown, lastPart));
            } catch (const DataError& e) {
                entry.error = e.what();
            }
        }
        // Only a DataError is kept; another exception leaves before this line and stores nothing,
        // so the next call tries again.
        found = entries_.emplace(name, std::move(entry)).first;
    }
    error = found->second.error;
    return found->second.clip;
}

} // namespace engine
