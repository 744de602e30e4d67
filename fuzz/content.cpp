// The content files of assets/. The first byte picks which file the rest of the input
// replaces; the other files are the shipped ones, so the checks across files (references,
// quest walk) run on real data. Whatever the text: loading reports problems instead of
// failing, each problem names a file of assets/, the same texts give the same problems, and
// the database answers its lookups afterwards.
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzTarget.h"
#include "content/ContentDatabase.h"

using namespace sv;

namespace {

const std::map<std::string, std::string>& ShippedTexts() {
  static const std::map<std::string, std::string> texts = [] {
    std::map<std::string, std::string> t;
    for (const std::string& name : ContentDatabase::FileNames()) {
      std::ifstream in(std::filesystem::path(SV_ASSET_DIR) / name, std::ios::binary);
      if (!in) continue;
      std::ostringstream s;
      s << in.rdbuf();
      t[name] = s.str();
    }
    return t;
  }();
  return texts;
}

std::vector<std::string> Lines(const ContentErrors& errors) {
  std::vector<std::string> lines;
  for (const ContentError& e : errors) lines.push_back(e.ToString());
  return lines;
}

}  // namespace

SV_FUZZ_TARGET(content) {
  if (size == 0) return 0;
  const std::vector<std::string>& names = ContentDatabase::FileNames();
  const std::string& replaced = names[data[0] % names.size()];
  std::map<std::string, std::string> texts = ShippedTexts();
  texts[replaced] = std::string(fuzz::AsText(data + 1, size - 1));

  ContentDatabase db;
  const ContentErrors errors = db.LoadFromTexts(texts);
  for (const ContentError& e : errors) SV_FUZZ_CHECK(e.file.rfind("assets/", 0) == 0);

  db.LocalizationKeys();
  db.MainBranch();
  db.ResolveAction("mine iron");
  db.ResolveAction("build Drill");
  for (const ItemDef& item : db.Items()) {
    SV_FUZZ_CHECK(db.FindItemById(item.id) != nullptr);
  }

  // Loading every file takes a while; the second load runs for one input in eight.
  if (size % 8 == 0) {
    ContentDatabase again;
    SV_FUZZ_CHECK(Lines(again.LoadFromTexts(texts)) == Lines(errors));
  }
  return 0;
}
