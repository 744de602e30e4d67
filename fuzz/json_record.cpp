// The JSON record reader behind every small record the game keeps (world record, save file,
// settings, skin colours): any text either reads into a record or leaves the defaults, and
// what a read record writes reads back to the very same text.
#include <array>
#include <optional>
#include <vector>

#include "FuzzTarget.h"
#include "platform/storage/Json.h"

namespace fuzzrecord {

enum class Kind : int { A = 0, B = 1 };

struct Stack {
  std::string itemID;
  int count = 0;
};
SV_JSON_RECORD(Stack, itemID, count)

// One member of every kind the records of the game use.
struct Sample {
  std::string FolderId;
  int Seed = 7;
  int Playtime = 0;
  uint32_t mask = 0;
  int64_t big = 0;
  uint8_t small = 3;
  short shortValue = 0;
  float playerHealth = 100.f;
  double precise = 0.5;
  bool flag = true;
  Kind kind = Kind::B;
  std::vector<Stack> inventoryData;
  std::vector<std::string> playerPosition;
  std::array<float, 3> rotation{1.f, 2.f, 3.f};
  std::optional<int> currentQuest;
  std::optional<std::vector<std::string>> playerSpawnpoint;
  Stack single;
  sv::Json Extras;
};
SV_JSON_RECORD(Sample, FolderId, Seed, Playtime, mask, big, small, shortValue, playerHealth,
               precise, flag, kind, inventoryData, playerPosition, rotation, currentQuest,
               playerSpawnpoint, single, Extras)

}  // namespace fuzzrecord

using fuzzrecord::Sample;

SV_FUZZ_TARGET(json_record) {
  const std::string_view text = sv::fuzz::AsText(data, size);
  const std::string defaults = ToJson(Sample{});

  Sample record;
  record.FolderId = "not reset";
  const bool ok = FromJson(text, record);
  const std::string written = ToJson(record);
  if (!ok) {
    SV_FUZZ_CHECK(written == defaults);
    return 0;
  }
  // A record read from any text writes a text that reads back to itself.
  Sample again;
  SV_FUZZ_CHECK(FromJson(written, again));
  SV_FUZZ_CHECK(ToJson(again) == written);
  SV_FUZZ_CHECK(std::isfinite(record.playerHealth) && std::isfinite(record.precise));

  // The generic parse and dump agree with each other too.
  sv::Json parsed;
  SV_FUZZ_CHECK(sv::json::TryParse(text, parsed));
  const std::string dumped = sv::json::Dump(parsed);
  sv::Json reparsed;
  SV_FUZZ_CHECK(sv::json::TryParse(dumped, reparsed));
  SV_FUZZ_CHECK(sv::json::Dump(reparsed) == dumped);
  return 0;
}
