#pragma once
// Plain records filled from JSON by field name. A record type declares its fields once, beside
// the type, in a function found by argument lookup:
//
//     const engine::JsonRecord<AdItem>& jsonFields(const AdItem&) {
//         static const auto fields = engine::JsonRecord<AdItem>().field("adId", &AdItem::adId);
//         return fields;
//     }
//     AdItem item;  std::string error;
//     bool ok = engine::readRecord(json, item, error);
//
// A key that is absent (or null) leaves the member as it was; a value of the wrong kind, or a
// number out of the member's range, fails the whole read with `error` naming the field.
// Members may be bool, integers, floats, text, other records, and lists of any of these.

#include "engine/data/json.h"

#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

template <class T>
class JsonRecord;

template <class T>
concept HasJsonFields = requires(const T& t) {
    { jsonFields(t) } -> std::convertible_to<const JsonRecord<T>&>;
};

template <class M>
bool readJsonValue(const Json& json, M& out, std::string& error);

template <class T>
class JsonRecord {
public:
    template <class M>
    JsonRecord& field(std::string key, M T::*member) {
        fields_.push_back({key, [key, member](const Json& json, T& record, std::string& error) {
                               if (readJsonValue(json, record.*member, error)) return true;
                               error = key + ": " + error;
                               return false;
                           }});
        return *this;
    }

    bool read(const Json& json, T& out, std::string& error) const {
        if (!json.isObject()) {
            error = std::string("expected an object, found ") + Json::kindName(json.kind());
            return false;
        }
        for (const Field& f : fields_) {
            const Json* value = json.get(f.key);
            if (!value || value->kind() == Json::Kind::Null) continue;
            if (!f.read(*value, out, error)) return false;
        }
        return true;
    }

private:
    struct Field {
        std::string key;
        std::function<bool(const Json&, T&, std::string&)> read;
    };
    std::vector<Field> fields_;
};

template <class M>
bool readJsonValue(const Json& json, M& out, std::string& error) {
    auto wrongKind = [&](const char* wanted) {
        error = std::string("expected ") + wanted + ", found " + Json::kindName(json.kind());
        return false;
    };
    if constexpr (std::same_as<M, bool>) {
        auto b = json.boolean();
        if (!b) return wrongKind("a boolean");
        out = *b;
    } else if constexpr (std::integral<M>) {
        auto i = json.integer();
        if (!i) return wrongKind("an integer");
        if (*i < std::numeric_limits<M>::min() || *i > std::numeric_limits<M>::max()) {
            error = "the number " + std::to_string(*i) + " is out of range";
            return false;
        }
        out = static_cast<M>(*i);
    } else if constexpr (std::floating_point<M>) {
        auto n = json.number();
        if (!n) return wrongKind("a number");
        out = static_cast<M>(*n);
    } else if constexpr (std::same_as<M, std::string>) {
        const std::string* s = json.text();
        if (!s) return wrongKind("a text");
        out = *s;
    } else if constexpr (HasJsonFields<M>) {
        return jsonFields(out).read(json, out, error);
    } else {
        static_assert(std::same_as<M, std::vector<typename M::value_type>>, "no JSON reading for this member type");
        const Json::List* list = json.list();
        if (!list) return wrongKind("a list");
        M items(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!readJsonValue((*list)[i], items[i], error)) {
                error = "[" + std::to_string(i) + "] " + error;
                return false;
            }
        out = std::move(items);
    }
    return true;
}

template <HasJsonFields T>
bool readRecord(const Json& json, T& out, std::string& error) {
    return jsonFields(out).read(json, out, error);
}

}  // namespace engine
