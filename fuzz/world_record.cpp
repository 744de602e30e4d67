// The world records ("config.txt" in each world folder) and the typed seed. The input is
// cut at lines of "=====" into the records of two worlds; the world list, the lookups, the
// rename path and the play-time minute run over them through the real files. Whatever a
// record holds: a listed world is named by its own folder, a record that does not read is
// never rewritten, and one that reads writes back to the same values.
#include <climits>
#include <fstream>

#include "FuzzTarget.h"
#include "persistence/WorldSelector.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Guid.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
const std::string kFolders[] = {"0f8fad5b-d9cb-469f-a165-70867728950e",
                                "7c9e6679-7425-40de-944b-e07fc1f90ae7"};

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Same(const WorldSelector::Config& a, const WorldSelector::Config& b) {
  return a.FolderId == b.FolderId && a.Seed == b.Seed && a.Playtime == b.Playtime &&
         a.WorldName == b.WorldName;
}

// The seed box takes exactly the decimal 32-bit integers, with surrounding white space.
void CheckSeed(std::string_view text) {
  const std::optional<int32_t> seed = WorldSelector::ParseSeed(text);
  if (!seed) return;
  SV_FUZZ_CHECK(WorldSelector::ParseSeed(std::to_string(*seed)) == seed);
  SV_FUZZ_CHECK(text.find_first_of("0123456789") != std::string_view::npos);
}

}  // namespace

SV_FUZZ_TARGET(world_record) {
  fuzz::ClearScratchFolder();
  const fs::path data_dir = fuzz::ScratchFolder() / "data";
  DataFolder::SetOverride(data_dir);
  std::string_view rest = fuzz::AsText(data, size);
  std::string texts[2];
  for (int i = 0; i < 2; ++i) {
    const size_t cut = i == 0 ? rest.find(kSeparator) : std::string_view::npos;
    texts[i] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kSeparator.size());
  }
  fs::path files[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path folder = WorldSelector::WorldsFolderPath() / kFolders[i];
    fs::create_directories(folder);
    files[i] = folder / WorldSelector::kConfigFile;
    Write(files[i], texts[i]);
  }
  // Folders that are not worlds are passed over.
  fs::create_directories(WorldSelector::WorldsFolderPath() / "not-a-world");
  Write(WorldSelector::WorldsFolderPath() / "not-a-world" / WorldSelector::kConfigFile, texts[0]);

  const std::vector<WorldSelector::Config> list = WorldSelector::GetWorldList();
  SV_FUZZ_CHECK(list.size() == 2);
  for (const WorldSelector::Config& listed : list) {
    SV_FUZZ_CHECK(Guid::IsGuid(listed.FolderId));
    const int i = listed.FolderId == kFolders[0] ? 0 : 1;
    SV_FUZZ_CHECK(listed.FolderId == kFolders[i]);
    WorldSelector::FormatPlaytime(listed.Playtime);

    const std::optional<WorldSelector::Config> byId = WorldSelector::GetConfigByFolderId(listed.FolderId);
    SV_FUZZ_CHECK(byId.has_value() == !listed.damaged);
    if (listed.damaged) {
      // A record that does not read is left for whoever can repair it.
      WorldSelector::Config renamed = listed;
      renamed.damaged = false;
      renamed.WorldName = "renamed";
      SV_FUZZ_CHECK(!WorldSelector::UpdateConfig(renamed));
      WorldSelector::SelectedWorld = listed;
      WorldSelector::AddPlaytimeMinute();
      SV_FUZZ_CHECK(Files::ReadAllText(files[i]).value_or("\x01") == texts[i]);
      continue;
    }
    SV_FUZZ_CHECK(Same(*byId, listed));
    CheckSeed(listed.WorldName);

    // The play-time minute goes through the file and reads back.
    WorldSelector::SelectedWorld = *byId;
    WorldSelector::AddPlaytimeMinute();
    const std::optional<WorldSelector::Config> after = WorldSelector::GetConfigByFolderId(listed.FolderId);
    SV_FUZZ_CHECK(after.has_value());
    WorldSelector::Config expected = *byId;
    if (expected.Playtime < INT32_MAX) ++expected.Playtime;
    SV_FUZZ_CHECK(Same(*after, expected));
  }
  CheckSeed(texts[0]);
  CheckSeed(texts[1]);

  WorldSelector::SelectedWorld.reset();
  DataFolder::SetOverride({});
  return 0;
}
