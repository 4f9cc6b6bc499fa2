/*
 * Splits the enumerator list, as text, into names paired with their values, then answers lookups
 * both ways. Lookups scan the entries in declaration order and stop at the first match, so of two
 * enumerators sharing a value, the one listed first supplies the name.
 */
#include "engine/core/enum_names.h"

#include <cctype>
#include <stdexcept>

namespace engine {

EnumNameTable::EnumNameTable(std::string_view spelled, std::initializer_list<int> values) {
    auto value = values.begin();
    while (!spelled.empty()) {
        std::size_t comma = spelled.find(',');
        std::string_view part = spelled.substr(0, comma);
        spelled = comma == std::string_view::npos ? std::string_view{} : spelled.substr(comma + 1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        // Thrown for an empty piece, as in "A,,B", or for a name with no value left. Past this
        // check the part has at least one character, which the write to name[0] needs.
        if (part.empty() || value == values.end())
            throw std::logic_error("enum names do not match their values");
        std::string name(part);
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        entries_.push_back({*value++, std::move(name)});
    }
}

std::optional<int> EnumNameTable::value(std::string_view name) const {
    for (const EnumName& e : entries_)
        if (e.name == name) return e.value;
    return std::nullopt;
}

const std::string* EnumNameTable::name(int value) const {
    for (const EnumName& e : entries_)
        if (e.value == value) return &e.name;
    return nullptr;
}

std::string EnumNameTable::list() const {
    std::string out;
    for (const EnumName& e : entries_)
        out += (out.empty() ? "" : ", ") + e.name;
    return out;
}

} // namespace engine
