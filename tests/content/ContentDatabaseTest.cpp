#include "content/ContentDatabase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace sv {
namespace {

using Json = nlohmann::ordered_json;

std::string Joined(const ContentErrors& errors) {
  std::string out;
  for (const ContentError& e : errors) out += e.ToString() + "\n";
  return out;
}

std::map<std::string, std::string> ShippedTexts() {
  std::map<std::string, std::string> texts;
  for (const std::string& name : ContentDatabase::FileNames()) {
    std::ifstream in(std::string(SV_ASSET_DIR) + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    texts[name] = s.str();
  }
  return texts;
}

TEST(ContentDatabase, ShippedContentValidates) {
  ContentDatabase db;
  ContentErrors errors = db.Load(SV_ASSET_DIR);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_GE(db.Planets().size(), 4u);
  EXPECT_GE(db.MainBranch()->questData.size(), 20u);
}

}  // namespace
}  // namespace sv
