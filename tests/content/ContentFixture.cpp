/*
 * Reads the shipped content into memory and loads it with one file edited there, so the files on
 * disk stay as they are.
 */
#include "content/ContentFixture.h"

#include <fstream>
#include <sstream>

namespace sv {

std::map<std::string, std::string> ShippedTexts() {
  std::map<std::string, std::string> texts;
  for (const std::string& name : ContentDatabase::FileNames()) {
    // A file that cannot be opened ends up as an empty text, not as a missing entry.
    std::ifstream in(std::string(SV_ASSET_DIR) + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    texts[name] = s.str();
  }
  return texts;
}

ContentErrors LoadMutated(ContentDatabase& db, const std::string& file,
                          const std::function<void(nlohmann::ordered_json&)>& change) {
  auto texts = ShippedTexts();
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(texts.at(file));
  change(j);
  // Dumping the string "SKIP" would itself give valid JSON, so it is swapped for text that cannot
  // be parsed.
  texts[file] = (j.is_string() && j.get<std::string>() == "SKIP") ? std::string("{ not json") : j.dump();
  return db.LoadFromTexts(texts);
}

std::string JoinErrors(const ContentErrors& errors) {
  std::string out;
  for (const ContentError& e : errors) out += e.ToString() + "\n";
  return out;
}

}  // namespace sv
