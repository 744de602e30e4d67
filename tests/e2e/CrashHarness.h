#pragma once

// Kills a process that saves in a loop, at random moments, and checks what is left on disk.
// A save holds its own generation and a body derived from it, so a file can be told apart
// as exactly one generation's save, or as torn (a mix, cut short, or empty).

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sv::crash {

// The save of generation `generation`: a header line, then a body whose length and bytes
// follow from the generation (between about 16 KB and 200 KB, so one write takes a while).
std::string MakeSave(int64_t generation);
// The generation of a whole save, or nothing when the text is not exactly one.
std::optional<int64_t> GenerationOf(std::string_view text);

// How one save is written; the child calls it over and over with rising generations.
using SaveWriter = std::function<bool(const std::filesystem::path& file, const std::string& text)>;
// How a save is read back by the game (a plain read by default).
using SaveReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

struct KillReport {
  int kills = 0;
  int killedMidWrite = 0;    // the child was inside a write when it died
  int sawNewState = 0;       // the write in progress had already landed whole
  int torn = 0;              // the file was not exactly the old or the new save
  int leftoverTempFiles = 0; // temporary files of the save left in the folder at the end
  std::string firstFault;    // what was found the first time the file was torn
};

// Forks `kills` children, each saving generations above the last one seen in a loop, and
// SIGKILLs each after a random delay. After every kill the file must be the old save or the
// new one. `meanWriteSeconds` scales the delays so kills land all over the write.
KillReport RunKillLoop(const std::filesystem::path& file, int kills, const SaveWriter& write,
                       const SaveReader& read, double meanWriteSeconds, uint32_t seed);

// Mean seconds one save takes with `write`, measured in this process.
double MeasureWriteSeconds(const std::filesystem::path& file, const SaveWriter& write);

struct LimitedWrite {
  bool childRan = false;
  bool reportedOk = false;
  std::string error;
};
// Runs `write` in a child process whose files may not grow beyond `maxFileBytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so the write sees EFBIG, as on a full disk).
// `write` returns whether it reported success, and an error text.
LimitedWrite WriteWithFileSizeLimit(uint64_t maxFileBytes,
                                    const std::function<bool(std::string& error)>& write);

// The number of kills the long test makes: SV_CRASH_KILLS, or `fallback`.
int KillCount(int fallback);

}  // namespace sv::crash
