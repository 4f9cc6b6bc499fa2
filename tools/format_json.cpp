// The one layout for the game's JSON files, so that they read and diff alike whoever wrote them:
// two spaces of indent, keys in the order they were written, and any list or object that fits
// on one line of 100 columns written on that line.
//
//   format_json FILE...           rewrites each file in that layout
//   format_json --check FILE...   changes nothing; lists the files not in that layout, exits 1
//
// A file that is not JSON is reported and fails both modes.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t LineWidth = 100;
constexpr std::size_t IndentStep = 2;

// The value on one line, with a space after each comma and colon.
std::string oneLine(const Json& value) {
    if (value.is_array()) {
        if (value.empty()) return "[]";
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + oneLine(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += (first ? "" : ", ") + Json(key).dump(-1, ' ', false) + ": " + oneLine(member);
            first = false;
        }
        return out + "}";
    }
    return value.dump(-1, ' ', false);
}

// `lead` is what stands before the value on its line (indent and key), `tail` what follows it.
void write(const Json& value, std::size_t indent, std::size_t lead, std::size_t tail, std::string& out) {
    std::string flat = oneLine(value);
    if ((!value.is_array() && !value.is_object()) || lead + flat.size() + tail <= LineWidth) {
        out += flat;
        return;
    }
    const std::string inner(indent + IndentStep, ' ');
    const bool list = value.is_array();
    out += list ? "[\n" : "{\n";
    std::size_t left = value.size();
    for (const auto& [key, member] : value.items()) {
        --left;
        out += inner;
        std::size_t keyWidth = 0;
        if (!list) {
            std::string shownKey = Json(key).dump(-1, ' ', false) + ": ";
            out += shownKey;
            keyWidth = shownKey.size();
        }
        write(member, indent + IndentStep, inner.size() + keyWidth, left ? 1 : 0, out);
        out += left ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (list ? "]" : "}");
}

std::string formatted(const Json& doc) {
    std::string out;
    write(doc, 0, 0, 0, out);
    return out + "\n";
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--check") {
        check = true;
        first = 2;
    }
    if (first >= argc) {
        std::cerr << "usage: format_json [--check] FILE...\n";
        return 2;
    }
    int failed = 0;
    for (int i = first; i < argc; ++i) {
        const std::string path = argv[i];
        std::string text;
        if (!readFile(path, text)) {
            std::cerr << path << ": cannot be read\n";
            ++failed;
            continue;
        }
        Json doc;
        try {
            doc = Json::parse(text);
        } catch (const Json::parse_error& e) {
            std::cerr << path << ": not JSON: " << e.what() << "\n";
            ++failed;
            continue;
        }
        const std::string want = formatted(doc);
        if (want == text) continue;
        if (check) {
            std::cerr << path << ": not formatted (run tools' format_json on it)\n";
            ++failed;
            continue;
        }
        // Written beside the file and moved over it, so a failed write leaves the file as it was.
        const std::string temporary = path + ".formatting";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << want;
        out.close();
        if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
            std::remove(temporary.c_str());
            std::cerr << path << ": cannot be written\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
