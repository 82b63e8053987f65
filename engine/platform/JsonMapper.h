/*
 * Maps C++ records to and from nlohmann documents through a field list that a record type
 * describes once. mapperFor builds that list on first use and keeps it for the life of the
 * process; write, read and readEach walk it and hand each member to toJson or fromJson, which pick
 * a conversion from the member's type at compile time. Nested records lead back to mapperFor, so
 * the recursion follows the shape of the data. While reading, a path string travels down with the
 * values so that a JsonError can name the field that failed.
 */
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonError.h"

namespace engine {

template <class T>
class JsonMapper;

/// Lists a record's fields for JSON. By default it calls the record's `static void Fields(JsonMapper<T>&)`;
/// specialise it for a type that cannot have that member.
template <class T>
struct JsonFields {
    static void Describe(JsonMapper<T>& m) { T::Fields(m); }
};

namespace json_detail {

template <class T>
concept Record = std::is_class_v<T> && requires(JsonMapper<T>& m) { JsonFields<T>::Describe(m); };

// Matches a vector with any allocator; the traits below do the same job for the two nullable
// wrappers.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

/// A float as the double with the same shortest decimal text, so 0.1f is written "0.1", not 0.10000000149.
inline double floatForJson(float f) {
    // NaN and infinity have no JSON number; passed on as they are, they are dumped as null, which
    // fromJson reads back as NaN.
    if (!std::isfinite(f)) return static_cast<double>(f);
    // The shortest text of a float is well under 32 characters, so the result of to_chars needs no
    // check.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

[[noreturn]] inline void wrongKind(const std::string& path, const char* expected, const nlohmann::ordered_json& j) {
    throw JsonError("JSON field '" + path + "': expected " + expected + ", got " + j.type_name());
}

template <class T>
const JsonMapper<T>& mapperFor();

// Picks the conversion at compile time; a type that fits no branch ends at the static_assert in
// the last one.
template <class F>
nlohmann::ordered_json toJson(const F& v) {
    using nlohmann::ordered_json;
    // bool has to come before the integral branch, because std::is_integral_v is true for bool as
    // well.
    if constexpr (std::is_same_v<F, bool>) {
        return ordered_json(v);
    } else if constexpr (std::is_enum_v<F>) {
        return ordered_json(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<F>) {
        return ordered_json(v);
    } else if constexpr (std::is_same_v<F, float>) {
        return ordered_json(floatForJson(v));
    } else if constexpr (std::is_same_v<F, double>) {
        return ordered_json(v);
    } else if constexpr (std::is_same_v<F, std::string>) {
        return ordered_json(v);
    } else if constexpr (std::is_same_v<F, ordered_json>) {
        return v;
    } else if constexpr (IsVector<F>::value) {
        ordered_json a = ordered_json::array();
        for (const auto& e : v) a.push_back(toJson(e));
        return a;
    } else if constexpr (IsOptional<F>::value || IsShared<F>::value) {
        using R = std::remove_cvref_t<decltype(*v)>;
        static_assert(Record<R>, "nullable fields must hold a record");
        // An absent record is written as a default one, as an absent string is "" and an absent list [].
        return v ? toJson(*v) : toJson(R{});
    } else {
        static_assert(Record<F>, "field type has no JSON mapping");
        ordered_json o = ordered_json::object();
        mapperFor<F>().write(v, o);
        return o;
    }
}

// Reads j into v, or throws JsonError through wrongKind. The path is used only to word the
// message. A throw from inside a list or record can leave v partly changed, which is why readEach
// keeps a backup.
template <class F>
void fromJson(const nlohmann::ordered_json& j, F& v, const std::string& path) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) wrongKind(path, "a boolean", j);
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        // Going through the underlying type applies its range check. Whether the number matches a
        // named enumerator is not checked, so callers can receive an unlisted value.
        std::underlying_type_t<F> raw{};
        fromJson(j, raw, path);
        v = static_cast<F>(raw);
    } else if constexpr (std::is_integral_v<F>) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            // The parser stores non-negative integers as unsigned, so this is the usual path. For
            // a std::uint8_t field, 255 is accepted and 300 throws.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<F>::max())) wrongKind(path, "a smaller integer", j);
            v = static_cast<F>(u);
        } else if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<F>) {
                if (i < std::numeric_limits<F>::min() || i > std::numeric_limits<F>::max())
                    wrongKind(path, "a smaller integer", j);
            } else {
                if (i < 0) wrongKind(path, "a non-negative integer", j);
            }
            v = static_cast<F>(i);
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            // A number written with a fraction or exponent is accepted when it is whole: 3.0 reads
            // as 3, while 3.5 throws.
            if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<F>::min()) ||
                d > static_cast<double>(std::numeric_limits<F>::max()))
                wrongKind(path, "an integer", j);
            v = static_cast<F>(d);
        } else {
            wrongKind(path, "an integer", j);
        }
    } else if constexpr (std::is_floating_point_v<F>) {
        // null is what a NaN or infinity was written as; reading it back must not make the text unreadable.
        if (j.is_null()) {
            v = std::numeric_limits<F>::quiet_NaN();
        } else {
            if (!j.is_number()) wrongKind(path, "a number", j);
            v = static_cast<F>(j.get<double>());
        }
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (j.is_null()) {
            v.clear();
        } else {
            if (!j.is_string()) wrongKind(path, "a string", j);
            v = j.get<std::string>();
        }
    } else if constexpr (std::is_same_v<F, nlohmann::ordered_json>) {
        v = j;
    } else if constexpr (IsVector<F>::value) {
        // The old elements go first, so null gives an empty list and a list in the text replaces
        // the old one instead of adding to it.
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) wrongKind(path, "a list", j);
        v.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Elements start from their defaults, so a key missing in one element never picks up a
            // value from the list's earlier contents.
            typename F::value_type e{};
            // The index joins the path: a bad name in the third element of units is reported as
            // units[2].name.
            fromJson(j[i], e, path + "[" + std::to_string(i) + "]");
            v.push_back(std::move(e));
        }
    } else if constexpr (IsOptional<F>::value || IsShared<F>::value) {
        using R = std::remove_cvref_t<decltype(*v)>;
        if (j.is_null()) {
            v = F{};
            return;
        }
        // An object that is already there is updated in place, so keys the text lacks keep their
        // values; with a shared_ptr, other holders see the change too.
        if (!v) {
            if constexpr (IsOptional<F>::value) {
                v.emplace();
            } else {
                v = std::make_shared<R>();
            }
        }
        fromJson(j, *v, path);
    } else {
        static_assert(Record<F>, "field type has no JSON mapping");
        // Unlike a string or a list, a plain record is left as it is by null and is not reset.
        if (j.is_null()) return;
        if (!j.is_object()) wrongKind(path, "an object", j);
        mapperFor<F>().read(j, v, path);
    }
}

}  // namespace json_detail

/// The field list of one record type, built once from JsonFields<T>.
template <class T>
class JsonMapper {
public:
    // Adds one field and returns the mapper, so calls can be chained. Only the name pointer is
    // stored, so the name must outlive the mapper; a string literal does.
    template <class F>
    JsonMapper& field(const char* name, F T::*member) {
        // The two lambdas hide the member type F, which lets fields of different types share one
        // vector.
        entries_.push_back(Entry{
            name,
            [member](const T& obj, nlohmann::ordered_json& out, const char* key) {
                out[key] = json_detail::toJson(obj.*member);
            },
            [member](const nlohmann::ordered_json& in, T& obj, const std::string& path) {
                json_detail::fromJson(in, obj.*member, path);
            }});
        return *this;
    }

    void write(const T& obj, nlohmann::ordered_json& out) const {
        for (const auto& e : entries_) e.write(obj, out, e.name);
    }

    /// Keys the record does not list are ignored; listed keys that are missing leave the field as it is.
    void read(const nlohmann::ordered_json& in, T& obj, const std::string& path) const {
        // Fields are read in the listed order, not the text's order. The first bad one throws, and
        // the fields before it stay changed.
        for (const auto& e : entries_) {
            auto it = in.find(e.name);
            if (it != in.end()) e.read(*it, obj, path.empty() ? std::string(e.name) : path + "." + e.name);
        }
    }

    /// Like read, but a field that cannot be read keeps its value and its problem is added to `problems`, so
    /// one damaged value does not cost the others.
    void readEach(const nlohmann::ordered_json& in, T& obj, std::vector<std::string>& problems) const {
        for (const auto& e : entries_) {
            auto it = in.find(e.name);
            if (it == in.end()) continue;
            // A failed read may have altered part of the field, so the record is copied before
            // each field that is present. This needs a copyable T and costs one copy per key
            // found.
            T backup = obj;
            try {
                // Recovery works on top-level fields only: one bad number inside a nested record
                // fails the field that holds that record, with one problem for it.
                e.read(*it, obj, e.name);
            } catch (const JsonError& error) {
                obj = std::move(backup);
                problems.emplace_back(error.what());
            }
        }
    }

private:
    struct Entry {
        const char* name;
        std::function<void(const T&, nlohmann::ordered_json&, const char*)> write;
        std::function<void(const nlohmann::ordered_json&, T&, const std::string&)> read;
    };
    std::vector<Entry> entries_;
};

template <class T>
const JsonMapper<T>& json_detail::mapperFor() {
    // A function-local static is initialised once even when several threads arrive together.
    // field() does not look up the mapper of a nested type, so a record holding a list of its own
    // type does not re-enter this initialisation.
    static const JsonMapper<T> mapper = [] {
        JsonMapper<T> m;
        JsonFields<T>::Describe(m);
        return m;
    }();
    return mapper;
}

}  // namespace engine
