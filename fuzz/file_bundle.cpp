/*
 * Packs a scene and its templates into one text and takes it apart again. Each template follows as
 * a marker line with its path, then its text up to the next marker.
 */
#include "fuzz/file_bundle.h"

namespace {

// Begins with a newline, so a marker counts only at the start of a line after the first.
constexpr std::string_view Marker = "\n#template ";

} // namespace

FileBundle splitBundle(std::string_view input) {
    FileBundle bundle;
    std::size_t at = input.find(Marker);
    bundle.scene = input.substr(0, at);
    while (at != std::string_view::npos) {
        std::size_t pathStart = at + Marker.size();
        std::size_t lineEnd = input.find('\n', pathStart);
        // Searches from the newline itself, as it may open the next marker; then next equals
        // lineEnd and the text stays empty.
        std::size_t next = lineEnd == std::string_view::npos ? lineEnd : input.find(Marker, lineEnd);
        BundledTemplate t;
        t.path = input.substr(pathStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - pathStart);
        if (lineEnd != std::string_view::npos && next != lineEnd)
            t.text = input.substr(lineEnd + 1, next == std::string_view::npos ? next : next - lineEnd - 1);
        bundle.templates.push_back(t);
        at = next;
    }
    return bundle;
}

std::string joinBundle(std::string_view scene,
                       const std::vector<std::pair<std::string, std::string>>& templates) {
    std::string out(scene);
    for (const auto& [path, text] : templates) {
        out += Marker;
        out += path;
        out += '\n';
        out += text;
    }
    return out;
}
