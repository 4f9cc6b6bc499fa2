/*
 * Keeps the JSON library behind the engine's own Json value: text is parsed by the library and
 * copied into Json, and writing goes the other way through a temporary library value. Both
 * conversions call themselves for each nested level. The accessors never convert text or throw on
 * a wrong kind; they answer with nullopt or null, so callers can probe a value without asking its
 * kind first.
 */
#include "engine/data/json.h"

#include "engine/data/json_depth.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace {

Json fromLibrary(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::boolean:
        return Json(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return Json(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        auto u = j.get<std::uint64_t>();
        // The library stores non-negative integers as unsigned. Those above the signed 64-bit
        // range, from 9223372036854775808 on, become doubles, which keeps their size but may lose
        // the last digits.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Json(static_cast<double>(u));
        return Json(static_cast<std::int64_t>(u));
    }
    case nlohmann::json::value_t::number_float:
        return Json(j.get<double>());
    case nlohmann::json::value_t::string:
        return Json(j.get<std::string>());
    case nlohmann::json::value_t::array: {
        Json::List list;
        list.reserve(j.size());
        for (const auto& item : j)
            list.push_back(fromLibrary(item));
        return Json(std::move(list));
    }
    case nlohmann::json::value_t::object: {
        Json::Object object;
        for (const auto& [key, item] : j.items())
            object.emplace(key, fromLibrary(item));
        return Json(std::move(object));
    }
    // Covers null, and also library types that have no counterpart here, such as binary.
    default:
        return Json();
    }
}

nlohmann::json toLibrary(const Json& j) {
    switch (j.kind()) {
    case Json::Kind::Null:
        return nullptr;
    case Json::Kind::Bool:
        return j.boolean().value_or(false);
    case Json::Kind::Integer:
        return j.integer().value_or(0);
    case Json::Kind::Number:
        return j.number().value_or(0.0);
    case Json::Kind::Text:
        return j.text() ? *j.text() : std::string();
    case Json::Kind::List: {
        nlohmann::json out = nlohmann::json::array();
        if (const Json::List* list = j.list())
            for (const Json& item : *list)
                out.push_back(toLibrary(item));
        return out;
    }
    case Json::Kind::Object: {
        nlohmann::json out = nlohmann::json::object();
        if (const Json::Object* object = j.object())
            for (const auto& [key, item] : *object)
                out[key] = toLibrary(item);
        return out;
    }
    }
    return nullptr;
}

} // namespace

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    // Must come before the conversion: fromLibrary uses stack for each level, so unlimited nesting
    // in the input could exhaust it.
    if (nestingPastLimit(text)) {
        if (error) *error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The last argument, false, turns the library's exceptions off; bad text comes back as a
    // discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return fromLibrary(j);
}

// Writes one line without indentation. Non-ASCII characters stay as they are, invalid UTF-8 is
// replaced instead of throwing, and numbers that are not finite come out as null.
std::string Json::dump() const {
    return toLibrary(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<bool> Json::boolean() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

std::optional<std::int64_t> Json::integer() const {
    if (auto* i = std::get_if<std::int64_t>(&value_)) return *i;
    if (auto* d = std::get_if<double>(&value_)) {
        // Whole doubles count as integers: 3.0 gives 3, 2.5 gives nothing. The limit lies below
        // 2^63 (about 9.22e18), so the cast can't overflow.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.0e18)
            return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

// Accepts integers too; beyond 2^53 the result may be rounded.
std::optional<double> Json::number() const {
    if (auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return std::nullopt;
}

const std::string* Json::text() const {
    return std::get_if<std::string>(&value_);
}

// The pointer is borrowed and adds no owner, so it must not outlive the values that share the
// list.
const Json::List* Json::list() const {
    auto* l = std::get_if<std::shared_ptr<List>>(&value_);
    return l ? l->get() : nullptr;
}

const Json::Object* Json::object() const {
    auto* o = std::get_if<std::shared_ptr<Object>>(&value_);
    return o ? o->get() : nullptr;
}

// Null means either that this is not an object or that the key is absent. A key written with the
// value null gives a pointer to a null Json instead.
const Json* Json::get(std::string_view key) const {
    const Object* o = object();
    if (!o) return nullptr;
    auto it = o->find(key);
    return it == o->end() ? nullptr : &it->second;
}

// The names carry their article so that they fit straight into a message.
const char* Json::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Integer:
        return "an integer";
    case Kind::Number:
        return "a number";
    case Kind::Text:
        return "a text";
    case Kind::List:
        return "a list";
    case Kind::Object:
        return "an object";
    }
    return "?";
}

} // namespace engine
