/*
 * Turns the fields of one JSON object into typed values, appending a message to a shared error
 * list instead of throwing, so that one pass over a file can gather many problems. The typed reads
 * go through Find(), which records the key and looks it up; the read then tests the type and,
 * where there is one, the range. A failed read still yields a usable default or clamped value.
 * Finish() has to come after the reads, since it compares the object's keys with those recorded so
 * far.
 */
#include "content/JsonFieldReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace sv {

const char* JsonTypeName(const nlohmann::ordered_json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  return "an object";
}

// Keeps references to the object and the error list, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const Json& object, std::string file, std::string path,
                                 ContentErrors& errors)
    : object_(object), file_(std::move(file)), path_(std::move(path)), errors_(errors) {}

bool JsonFieldReader::ExpectObject(const Json& object, const std::string& file, const std::string& path,
                                   ContentErrors& errors) {
  if (object.is_object()) return true;
  errors.push_back({file, path, fmt::format("expected an object, got {}", JsonTypeName(object))});
  return false;
}

// An empty name clears the owner, so a record whose own name could not be read gives no messages
// ending in "for planet ''".
void JsonFieldReader::SetOwner(const std::string& kind, const std::string& name) {
  owner_ = name.empty() ? std::string() : fmt::format(" for {} '{}'", kind, name);
}

// Path "planets[2]" and key "Radius" give "planets[2].Radius"; at the top level the path is empty
// and the key stands without a leading dot.
std::string JsonFieldReader::FieldPath(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

std::string JsonFieldReader::ElementPath(const char* key, size_t index) const {
  return fmt::format("{}[{}]", FieldPath(key), index);
}

// Used for wrong types and unknown fields, where the owner is left off; missing, empty and
// out-of-range values go through RangeError().
void JsonFieldReader::Error(const std::string& field, const std::string& message) {
  errors_.push_back({file_, field, message});
}

void JsonFieldReader::RangeError(const std::string& field, const std::string& message) {
  errors_.push_back({file_, field, message + owner_});
}

// Does not mark the key as known, so a key that is tested here but not read still counts as
// unknown in Finish().
bool JsonFieldReader::Has(const char* key) const { return object_.is_object() && object_.contains(key); }

const JsonFieldReader::Json* JsonFieldReader::Find(const char* key) {
  // Recorded before any check, so a key holding the wrong type gets its type error alone and not
  // "unknown field" as well.
  known_.emplace_back(key);
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  return &*it;
}

std::string JsonFieldReader::String(const char* key, bool allowEmpty) {
  const Json* v = Find(key);
  if (!v) {
    RangeError(FieldPath(key), "missing");
    return {};
  }
  if (!v->is_string()) {
    Error(FieldPath(key), fmt::format("expected a string, got {}", JsonTypeName(*v)));
    return {};
  }
  std::string s = v->get<std::string>();
  if (s.empty() && !allowEmpty) RangeError(FieldPath(key), "is empty");
  return s;
}

std::string JsonFieldReader::OptionalString(const char* key) {
  const Json* v = Find(key);
  if (!v || v->is_null()) return {};
  if (!v->is_string()) {
    Error(FieldPath(key), fmt::format("expected a string or null, got {}", JsonTypeName(*v)));
    return {};
  }
  return v->get<std::string>();
}

// Shared first half of Int() and Float(). On false the error is already recorded, and the caller
// just returns its fallback.
bool JsonFieldReader::Number(const char* key, const Json*& out) {
  out = Find(key);
  if (!out) {
    RangeError(FieldPath(key), "missing");
    return false;
  }
  if (!out->is_number()) {
    Error(FieldPath(key), fmt::format("expected a number, got {}", JsonTypeName(*out)));
    return false;
  }
  return true;
}

int JsonFieldReader::Int(const char* key, int min, int max, int fallback) {
  const Json* v = nullptr;
  if (!Number(key, v)) return fallback;
  // 7.0 is held as a floating-point value and is refused here although it is whole.
  if (!v->is_number_integer()) {
    Error(FieldPath(key), fmt::format("expected a whole number, got {}", v->dump()));
    return fallback;
  }
  // Read wider than int so that the limits are tested before narrowing: 3000000000 is reported as
  // above max instead of wrapping to a value that might pass.
  long long n = v->get<long long>();
  if (n < min) {
    RangeError(FieldPath(key), fmt::format("{} is below {}", n, min));
    return fallback;
  }
  if (n > max) {
    RangeError(FieldPath(key), fmt::format("{} is above {}", n, max));
    return fallback;
  }
  return static_cast<int>(n);
}

std::optional<int> JsonFieldReader::OptionalInt(const char* key, int min, int max) {
  const Json* v = Find(key);
  known_.pop_back();  // Int() below marks it again
  if (!v || v->is_null()) {
    known_.emplace_back(key);
    return std::nullopt;
  }
  // A bad value comes back as Int()'s fallback of 0 with an error, not as nullopt.
  return Int(key, min, max);
}

float JsonFieldReader::Float(const char* key, float min, float max, float fallback) {
  const Json* v = nullptr;
  if (!Number(key, v)) return fallback;
  float f = v->get<float>();
  if (f < min) {
    RangeError(FieldPath(key), fmt::format("{} is below {}", f, min));
    return fallback;
  }
  if (f > max) {
    RangeError(FieldPath(key), fmt::format("{} is above {}", f, max));
    return fallback;
  }
  return f;
}

bool JsonFieldReader::Bool(const char* key, bool fallback) {
  const Json* v = Find(key);
  if (!v) {
    RangeError(FieldPath(key), "missing");
    return fallback;
  }
  if (!v->is_boolean()) {
    Error(FieldPath(key), fmt::format("expected true or false, got {}", JsonTypeName(*v)));
    return fallback;
  }
  return v->get<bool>();
}

Vector3 JsonFieldReader::Vec3(const char* key) {
  const Json* v = Find(key);
  if (!v) {
    RangeError(FieldPath(key), "missing");
    return {0, 0, 0};
  }
  if (!v->is_array() || v->size() != 3 ||
      !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
    Error(FieldPath(key), "expected an array of three numbers");
    return {0, 0, 0};
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Color JsonFieldReader::Rgba(const char* key) {
  const Json* v = Find(key);
  if (!v) {
    RangeError(FieldPath(key), "missing");
    return {};
  }
  if (!v->is_array() || v->size() != 4 ||
      !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
    Error(FieldPath(key), "expected an array of four numbers (red, green, blue, alpha)");
    return {};
  }
  float c[4];
  for (size_t i = 0; i < 4; ++i) {
    c[i] = (*v)[i].get<float>();
    // Each bad channel is reported by its index and clamped: [0.5, 1.2, 0, 1] gives an error at
    // element 1 and the colour 0.5, 1, 0, 1.
    if (c[i] < 0 || c[i] > 1) {
      RangeError(fmt::format("{}[{}]", FieldPath(key), i), fmt::format("{} is outside 0..1", c[i]));
      c[i] = std::clamp(c[i], 0.0f, 1.0f);
    }
  }
  return {c[0], c[1], c[2], c[3]};
}

// The pointer leads into object_ and is valid only while that JSON lives unchanged. The elements
// are left for the caller to check.
const JsonFieldReader::Json* JsonFieldReader::Array(const char* key) {
  const Json* v = Find(key);
  if (!v) {
    RangeError(FieldPath(key), "missing");
    return nullptr;
  }
  if (!v->is_array()) {
    Error(FieldPath(key), fmt::format("expected an array, got {}", JsonTypeName(*v)));
    return nullptr;
  }
  return v;
}

const JsonFieldReader::Json* JsonFieldReader::ObjectOrNull(const char* key, bool optional) {
  const Json* v = Find(key);
  if (!v) {
    // The flag excuses an absent key only; a wrong type is reported either way. The caller cannot
    // tell null, absent and wrong type apart by the result.
    if (!optional) RangeError(FieldPath(key), "missing (write null for none)");
    return nullptr;
  }
  if (v->is_null()) return nullptr;
  if (!v->is_object()) {
    Error(FieldPath(key), fmt::format("expected an object or null, got {}", JsonTypeName(*v)));
    return nullptr;
  }
  return v;
}

void JsonFieldReader::Finish() {
  // A value that is not an object has no keys to compare; reporting it is the job of
  // ExpectObject().
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
      Error(FieldPath(it.key().c_str()), "unknown field");
  }
}

}  // namespace sv
