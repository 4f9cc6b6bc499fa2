#pragma once
// A JSON value read from text: the object model that game code reads messages and small
// records with. Every accessor answers "not that kind" with null instead of throwing.
//
//     std::optional<Json> doc = Json::parse(text, &error);
//     if (const Json* mail = doc->get("mail")) if (const std::string* s = mail->text()) ...

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Json {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Object };
    using List = std::vector<Json>;
    using Object = std::map<std::string, Json, std::less<>>;

    Json() = default; // null
    Json(bool b) : value_(b) {}
    Json(std::int64_t i) : value_(i) {}
    Json(int i) : value_(static_cast<std::int64_t>(i)) {}
    Json(double d) : value_(d) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(List list) : value_(std::make_shared<List>(std::move(list))) {}
    Json(Object object) : value_(std::make_shared<Object>(std::move(object))) {}

    // Null with `error` saying where, for text that is not one whole JSON value.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
    std::string dump() const; // compact text

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isObject() const { return kind() == Kind::Object; }

    std::optional<bool> boolean() const;
    std::optional<std::int64_t> integer() const; // whole numbers only (3.0 counts)
    std::optional<double> number() const;        // any number
    const std::string* text() const;
    const List* list() const;
    const Object* object() const;
    const Json* get(std::string_view key) const; // a member of an object; null if absent or no object

    static const char* kindName(Kind kind);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<Object>>
        value_;
};

} // namespace engine
