#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonForEach.h"

namespace sv {

// Members keep the order in which they were written, so records come out in declaration
// order like the files the game has always written.
using Json = nlohmann::ordered_json;

namespace json {

// Compact text (no pretty-printing). Invalid UTF-8 inside strings is replaced, not thrown.
std::string Dump(const Json& value);
// False on any syntax error; `out` is then left as it was. Never throws.
bool TryParse(std::string_view text, Json& out);

// A 32-bit float as JSON. The default conversion widens to double first and prints 17
// digits (0.1f becomes 0.10000000149011612); this keeps the float's shortest text instead.
// NaN and infinities have no JSON form and become null.
Json FloatValue(float value);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Records declared with SV_JSON_RECORD provide these two, found by argument lookup.
template <class T>
concept Record = requires(Json& j, const Json& cj, const T& t, T& m) {
  SvJsonWrite(j, t);
  { SvJsonRead(cj, m) } -> std::same_as<bool>;
};

bool ReadInteger(const Json& j, int64_t min, uint64_t max, int64_t& out);

template <class T>
Json ToValue(const T& v) {
  if constexpr (std::is_same_v<T, Json>) {
    return v;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::isfinite(v) ? Json(v) : Json();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Json(std::string(std::string_view(v)));
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(ToValue(e));
    return a;
  } else if constexpr (IsOptional<T>::value) {
    return v ? ToValue(*v) : Json();
  } else {
    static_assert(Record<T>, "no JSON form for this type: declare it with SV_JSON_RECORD");
    Json j;
    SvJsonWrite(j, v);
    return j;
  }
}

// Reads `j` into `out` when it has a fitting type and returns true; otherwise returns false
// and leaves `out` as it was, so a wrong-typed member keeps its default.
template <class T>
bool Read(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, Json>) {
    out = j;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!Read(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    int64_t v = 0;
    if (!ReadInteger(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                     static_cast<uint64_t>(std::numeric_limits<T>::max()), v))
      return false;
    if constexpr (std::is_unsigned_v<T>)
      out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(v);
    else
      out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    const T v = static_cast<T>(d);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T items;
    items.reserve(j.size());
    for (const Json& e : j) {
      typename T::value_type item{};
      Read(e, item);
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsStdArray<T>::value) {
    // Missing elements keep their values; extra ones are ignored.
    if (!j.is_array()) return false;
    for (size_t i = 0; i < out.size() && i < j.size(); ++i) Read(j[i], out[i]);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type v{};
    if (!Read(j, v)) return false;
    out = std::move(v);
    return true;
  } else {
    static_assert(Record<T>, "no JSON form for this type: declare it with SV_JSON_RECORD");
    return SvJsonRead(j, out);
  }
}

// An empty optional leaves the member out, so readers can tell "absent" from any value.
template <class T>
void WriteMember(Json& object, const char* name, const T& value) {
  if constexpr (IsOptional<T>::value) {
    if (!value) return;
  }
  object[name] = ToValue(value);
}

template <class T>
void ReadMember(const Json& object, const char* name, T& out) {
  auto it = object.find(name);
  if (it != object.end()) Read(*it, out);
}

template <class T>
std::string ToText(const T& value) {
  return Dump(ToValue(value));
}

// On success `out` is a fresh record with the members found in the text. On a syntax error,
// or a text that is not a JSON object, `out` is reset to its defaults and false is returned.
template <Record T>
bool FromText(std::string_view text, T& out) {
  Json j;
  T fresh{};
  if (!TryParse(text, j) || !SvJsonRead(j, fresh)) {
    out = T{};
    return false;
  }
  out = std::move(fresh);
  return true;
}

}  // namespace json
}  // namespace sv

#define SV_JSON_WRITE_FIELD_(f) ::sv::json::WriteMember(j, #f, r.f);
#define SV_JSON_READ_FIELD_(f) ::sv::json::ReadMember(j, #f, r.f);

// Declares a record's JSON form once for both directions. Place it at namespace scope, in
// the namespace of the type (a nested type may be named with its class: Outer::SaveData):
//
//   struct Config { std::string FolderId; int Seed = 0; };
//   SV_JSON_RECORD(Config, FolderId, Seed)
//
// gives ToJson(const Config&) -> std::string and FromJson(std::string_view, Config&) -> bool.
// Members are written in the order listed and named as the fields are.
#define SV_JSON_RECORD(Type, ...)                                         \
  inline void SvJsonWrite(::sv::Json& j, const Type& r) {                 \
    j = ::sv::Json::object();                                             \
    SV_JSON_FOR_EACH(SV_JSON_WRITE_FIELD_, __VA_ARGS__)                   \
  }                                                                       \
  inline bool SvJsonRead(const ::sv::Json& j, Type& r) {                  \
    if (!j.is_object()) return false;                                     \
    SV_JSON_FOR_EACH(SV_JSON_READ_FIELD_, __VA_ARGS__)                    \
    return true;                                                          \
  }                                                                       \
  [[maybe_unused]] inline std::string ToJson(const Type& r) {             \
    return ::sv::json::ToText(r);                                         \
  }                                                                       \
  [[maybe_unused]] inline bool FromJson(std::string_view text, Type& r) { \
    return ::sv::json::FromText(text, r);                                 \
  }
