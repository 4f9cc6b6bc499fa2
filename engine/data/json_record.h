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
// A key that is absent (or null) leaves the member as it was. A value the member cannot take (of
// the wrong kind, a number out of its range, or one its check refuses) is met in one of two ways:
//   strict, `read`: the whole read fails with `error` naming the field;
//   log-and-default, `readLenient`: that member is left as it was (its default, on a fresh
//   record), the problem is told as "key: what is wrong", and the read goes on.
// Members may be bool, integers, floats, text, other records, and lists of any of these; a member
// of any other kind is read by a rule of its own (`custom`).

#include "engine/data/json.h"

#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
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
    // Reads how the member's type reads.
    template <class M>
    JsonRecord& field(std::string key, M T::*member) {
        return field(std::move(key), member, std::function<std::string(const M&)>());
    }
    // ... and refuses a value that `check` finds wrong: it answers what is wrong, or nothing.
    template <class M>
    JsonRecord& field(std::string key, M T::*member,
                      std::type_identity_t<std::function<std::string(const M&)>> check) {
        // Read into a copy, so that a value refused halfway leaves the member whole.
        return custom(std::move(key), [member, check](const Json& json, T& record, std::string& error) {
            M value = record.*member;
            if (!readJsonValue(json, value, error)) return false;
            if (check) error = check(value);
            if (!error.empty()) return false;
            record.*member = std::move(value);
            return true;
        });
    }
    // A member read by its own rule: false, with `error`, for a value it cannot use.
    JsonRecord& custom(std::string key, std::function<bool(const Json&, T&, std::string&)> read) {
        fields_.push_back({std::move(key), std::move(read)});
        return *this;
    }
    // Strict reads then refuse keys that no field names.
    JsonRecord& refuseUnknownKeys() {
        refuseUnknownKeys_ = true;
        return *this;
    }

    bool read(const Json& json, T& out, std::string& error) const {
        if (!json.isObject()) {
            error = std::string("expected an object, found ") + Json::kindName(json.kind());
            return false;
        }
        if (refuseUnknownKeys_)
            for (const auto& entry : *json.object())
                if (!named(entry.first)) {
                    error = "unknown key \"" + entry.first + "\"";
                    return false;
                }
        return each(json, out, [&](const std::string& problem) {
            error = problem;
            return false;
        });
    }

    void readLenient(const Json& json, T& out,
                     const std::function<void(const std::string& problem)>& problem) const {
        if (!json.isObject()) {
            problem(std::string("expected an object, found ") + Json::kindName(json.kind()));
            return;
        }
        each(json, out, [&](const std::string& p) {
            problem(p);
            return true;
        });
    }

private:
    struct Field {
        std::string key;
        std::function<bool(const Json&, T&, std::string&)> read;
    };

    bool named(std::string_view key) const {
        for (const Field& f : fields_)
            if (f.key == key) return true;
        return false;
    }

    // Reads every field present, telling each problem to `problem`; stops when it answers false.
    bool each(const Json& json, T& out, const std::function<bool(const std::string&)>& problem) const {
        for (const Field& f : fields_) {
            const Json* value = json.get(f.key);
            if (!value || value->kind() == Json::Kind::Null) continue;
            std::string error;
            if (!f.read(*value, out, error) && !problem(f.key + ": " + error)) return false;
        }
        return true;
    }

    std::vector<Field> fields_;
    bool refuseUnknownKeys_ = false;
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
        static_assert(std::same_as<M, std::vector<typename M::value_type>>,
                      "no JSON reading for this member type");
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

} // namespace engine
