#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

#include "content/ContentDatabase.h"

namespace sv {

// The shipped content files as texts, keyed by file name.
std::map<std::string, std::string> ShippedTexts();

// Loads the shipped content with one file changed by `change`. A change that sets the whole
// document to the string "SKIP" replaces the file with text that is not JSON.
ContentErrors LoadMutated(ContentDatabase& db, const std::string& file,
                          const std::function<void(nlohmann::ordered_json&)>& change);

std::string JoinErrors(const ContentErrors& errors);

}  // namespace sv
