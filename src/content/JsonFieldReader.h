#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "content/ContentError.h"
#include "platform/math/Math.h"

namespace sv {

// Reads the fields of one JSON object of a content file and records every problem with the
// file, the field path and, when set, the record it belongs to ("for planet 'p_ice'").
// Each read marks its key as known; Finish() reports the keys nobody asked for, so that a
// misspelt field name is an error instead of a silently ignored value.
class JsonFieldReader {
 public:
  using Json = nlohmann::ordered_json;

  JsonFieldReader(const Json& object, std::string file, std::string path, ContentErrors& errors);

  // Appended to range messages: "7 is above 6" + " for planet 'p_ice'".
  void SetOwner(const std::string& kind, const std::string& name);

  bool Has(const char* key) const;
  std::string String(const char* key, bool allowEmpty = false);
  std::string OptionalString(const char* key);  // missing or null reads as ""
  int Int(const char* key, int min, int max, int fallback = 0);
  std::optional<int> OptionalInt(const char* key, int min, int max);
  float Float(const char* key, float min, float max, float fallback = 0);
  bool Bool(const char* key, bool fallback = false);
  Vector3 Vec3(const char* key);
  Color Rgba(const char* key);
  // Required array; nullptr (and an error) when missing or not an array.
  const Json* Array(const char* key);
  // Object or null; nullptr for null. A missing key is an error unless `optional`.
  const Json* ObjectOrNull(const char* key, bool optional = false);

  std::string FieldPath(const char* key) const;
  std::string ElementPath(const char* key, size_t index) const;
  const std::string& Path() const { return path_; }
  const std::string& File() const { return file_; }
  ContentErrors& Errors() { return errors_; }

  void Error(const std::string& field, const std::string& message);
  void RangeError(const std::string& field, const std::string& message);
  void Finish();

  // Whether `object` is a JSON object; reports at `path` when it is not.
  static bool ExpectObject(const Json& object, const std::string& file, const std::string& path,
                           ContentErrors& errors);

 private:
  const Json* Find(const char* key);
  bool Number(const char* key, const Json*& out);

  const Json& object_;
  std::string file_;
  std::string path_;
  std::string owner_;
  ContentErrors& errors_;
  std::vector<std::string> known_;
};

// Type name of a JSON value as shown in messages.
const char* JsonTypeName(const nlohmann::ordered_json& value);

}  // namespace sv
