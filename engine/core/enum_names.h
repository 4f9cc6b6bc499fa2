#pragma once
// The names an enumeration's values have in data files: the C++ enumerator's name with its first
// letter in lower case (`LeftToRight` is written "leftToRight"). Declared once, after the enum and
// in its namespace, listing every enumerator:
//
//     enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
//     ENUM_NAMES(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
//
// Fields of such a type are read by name (or, in old files, by number) and written by name.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EnumName {
    int value;
    std::string name;
};

class EnumNameTable {
public:
    // `spelled` is the enumerators as the declaration lists them, comma-separated, in the order
    // of `values`.
    template <class... E>
    EnumNameTable(std::string_view spelled, E... values)
        : EnumNameTable(spelled, {static_cast<int>(values)...}) {}
    EnumNameTable(std::string_view spelled, std::initializer_list<int> values);

    std::span<const EnumName> entries() const { return entries_; }
    std::optional<int> value(std::string_view name) const; // none for a name not in the table
    const std::string* name(int value) const;              // null for a value not in the table
    // The names in order, for messages: "leftToRight, rightToLeft".
    std::string list() const;

private:
    std::vector<EnumName> entries_;
};

} // namespace engine

#define ENUM_NAMES(Type, ...)                                                                                \
    [[maybe_unused]] inline const ::engine::EnumNameTable& enumNames(Type) {                                 \
        using enum Type;                                                                                     \
        static const ::engine::EnumNameTable table(#__VA_ARGS__, __VA_ARGS__);                               \
        return table;                                                                                        \
    }                                                                                                        \
    static_assert(true)
