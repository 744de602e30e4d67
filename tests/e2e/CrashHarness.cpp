/*
 * Forks children that write numbered saves, kills them at random moments and judges the file they
 * leave behind. Each save can be rebuilt from its generation number alone, so the parent needs no
 * copy of what a child wrote: it reads the number, builds that save again and compares. Parent and
 * child share two generation counters in mapped memory, which tell the parent which saves are
 * acceptable after a kill. A separate helper runs one write under a file size limit in a child and
 * gets its answer back through a pipe.
 */
#include "e2e/CrashHarness.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fmt/format.h>

#include "platform/storage/Files.h"

namespace sv::crash {
namespace fs = std::filesystem;

namespace {

// A fixed bit mixer (the SplitMix64 step): the same input gives the same output in parent and
// child, while neighbouring generations give very different lengths and bodies.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Written by the child between its writes, read by the parent after the kill.
struct Progress {
  std::atomic<int64_t> started{0};   // generation of the write under way (or last begun)
  std::atomic<int64_t> finished{0};  // generation of the last write that returned success
  std::atomic<int> failures{0};
};
// An atomic that used a lock could not be relied on across processes, and a child killed while
// holding the lock would leave the parent waiting.
static_assert(std::atomic<int64_t>::is_always_lock_free);

void SleepSeconds(double s) {
  if (s <= 0) return;
  timespec ts{static_cast<time_t>(s), static_cast<long>((s - static_cast<double>(static_cast<time_t>(s))) * 1e9)};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::string MakeSave(int64_t generation) {
  const uint64_t h = Mix(static_cast<uint64_t>(generation));
  // The body is 16384 to 204799 bytes long.
  const size_t bodySize = 16 * 1024 + static_cast<size_t>(h % (184 * 1024));
  std::string text = fmt::format("{{\"generation\":{},\"size\":{},\"body\":\"", generation, bodySize);
  text.reserve(text.size() + bodySize + 3);
  uint64_t state = h;
  for (size_t i = 0; i < bodySize; ++i) {
    // One mixed state serves eight letters, shifted by 0, 8 and so on up to 56 bits, and is then
    // mixed again.
    if (i % 8 == 0) state = Mix(state);
    text.push_back(static_cast<char>('a' + (state >> (8 * (i % 8))) % 26));
  }
  text += "\"}";
  return text;
}

std::optional<int64_t> GenerationOf(std::string_view text) {
  constexpr std::string_view head = "{\"generation\":";
  if (text.substr(0, head.size()) != head) return std::nullopt;
  int64_t generation = 0;
  size_t i = head.size();
  if (i >= text.size()) return std::nullopt;
  // Stopping after 18 digits keeps the value within int64_t. With no digit at all the generation
  // stays 0, and the comparison below rejects the text because a real save 0 has its digit.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < head.size() + 18; ++i)
    generation = generation * 10 + (text[i] - '0');
  // Comparing the whole text catches a wrong length, a body from another generation and bytes
  // after the end alike.
  if (text != MakeSave(generation)) return std::nullopt;
  return generation;
}

// The mean includes building each text, as the child's loop does too. When the writes succeed,
// generation 8 is left in the file and a kill loop on the same file goes on from there.
double MeasureWriteSeconds(const fs::path& file, const SaveWriter& write) {
  constexpr int kSamples = 8;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= kSamples; ++i) write(file, MakeSave(i));
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kSamples;
}

KillReport RunKillLoop(const fs::path& file, int kills, const SaveWriter& write,
                       const SaveReader& read, double meanWriteSeconds, uint32_t seed) {
  KillReport report;
  // The mapping must be shared: ordinary memory is copied by fork, and the parent would never see
  // the child's counters move.
  void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    report.firstFault = "no shared memory for the child's progress";
    return report;
  }
  auto* progress = new (shared) Progress();

  std::mt19937 random(seed);
  // Up to about four writes' time after the child began its first write, so the kill lands
  // inside that write or several saves later. Counting from the fork instead made the share
  // of kills inside a write depend on how fast a loaded machine schedules the new process.
  std::uniform_real_distribution<double> delay(0.0, 4.0 * meanWriteSeconds);

  std::optional<int64_t> lastSeen;
  if (auto text = read(file)) lastSeen = GenerationOf(*text);
  // The loop needs a whole save to start from, so a missing or unrecognised file is replaced by
  // generation 1.
  if (!lastSeen) {
    write(file, MakeSave(1));
    lastSeen = 1;
  }

  for (int k = 0; k < kills; ++k) {
    const int64_t before = *lastSeen;
    // Both counters start at the generation on disk, so started differs from before only once the
    // child has begun its first write.
    progress->started = before;
    progress->finished = before;
    // Unwritten stdio output is copied into the child by fork and could otherwise appear twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
      report.firstFault = fmt::format("fork failed: {}", std::strerror(errno));
      break;
    }
    if (child == 0) {
      // The child never leaves this loop; only the kill ends it.
      for (int64_t g = before + 1;; ++g) {
        const std::string text = MakeSave(g);
        // Set after the text is built and right before the write, so that unequal counters mean a
        // write had begun without its success being recorded.
        progress->started = g;
        if (write(file, text))
          progress->finished = g;
        else
          ++progress->failures;
      }
    }
    const auto forked = std::chrono::steady_clock::now();
    // The wait is bounded, so a child that never gets to write is killed too; the old save is then
    // the only one accepted.
    while (progress->started == before &&
           std::chrono::steady_clock::now() - forked < std::chrono::seconds(30))
      SleepSeconds(0.0002);
    SleepSeconds(delay(random));
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped, neither the counters nor the file can change under the checks
    // below.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ++report.kills;

    const int64_t started = progress->started;
    const int64_t finished = progress->finished;
    if (started != finished) ++report.killedMidWrite;
    const std::optional<std::string> text = read(file);
    const std::optional<int64_t> now = text ? GenerationOf(*text) : std::nullopt;
    // With started 12 and finished 11 the file may hold 11 or 12, as the kill can come before or
    // after the new save lands. With both at 11 only 11 will do.
    if (now && (*now == finished || (*now == started && started != finished))) {
      if (*now == started && started != finished) ++report.sawNewState;
      lastSeen = now;
      continue;
    }
    ++report.torn;
    if (report.firstFault.empty())
      report.firstFault = fmt::format(
          "after kill {}: expected generation {} or {}, found {} ({} bytes)", k + 1, finished,
          started, now ? std::to_string(*now) : (text ? "a torn file" : "no file"),
          text ? text->size() : 0);
    // Go on from whatever is there, so one fault does not hide the next.
    write(file, MakeSave(finished + 1));
    // After finished 11 the repair writes 12, and the next child begins with 13.
    lastSeen = finished + 1;
  }

  // The atomic writer's temporary files are named ".<file name>.tmp.*".
  const std::string tempPrefix = "." + file.filename().string() + ".tmp.";
  std::error_code ec;
  // The error code forms of the iterator end the loop when the folder cannot be listed, instead of
  // throwing.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(tempPrefix, 0) == 0) ++report.leftoverTempFiles;
  progress->~Progress();
  ::munmap(shared, sizeof(Progress));
  return report;
}

LimitedWrite WriteWithFileSizeLimit(uint64_t maxFileBytes,
                                    const std::function<bool(std::string& error)>& write) {
  LimitedWrite result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  std::fflush(nullptr);
  // The limit cannot simply be lifted again once the hard value is lowered, so it is set in a
  // child and ends with it.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileBytes, maxFileBytes};
    char ok = 0;
    // This text stands if setrlimit fails, since write is then not called and ok stays 0.
    std::string error = "could not set the file size limit";
    if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) ok = write(error) ? 1 : 0;
    // The answer: one byte of success, then the error text.
    (void)!::write(pipeFds[1], &ok, 1);
    (void)!::write(pipeFds[1], error.data(), error.size());
    ::close(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  if (child < 0) {
    ::close(pipeFds[0]);
    return result;
  }
  std::string answer;
  char buf[512];
  // The pipe is drained before waitpid: a child with an error text larger than the pipe's buffer
  // would block in its write while the parent waited for it to exit. The read returns 0 only
  // because the parent has closed its own write end.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    answer.append(buf, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that crashed or sent nothing leaves childRan false, which keeps a broken run apart
  // from a write that reported failure.
  if (!answer.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.childRan = true;
    result.reportedOk = answer[0] == 1;
    result.error = answer.substr(1);
  }
  return result;
}

int KillCount(int fallback) {
  const char* value = std::getenv("SV_CRASH_KILLS");
  // Unset, empty, non-numeric, zero and negative values all give the fallback: "abc" is read as 0,
  // while "600" gives 600.
  if (!value || !*value) return fallback;
  const int n = std::atoi(value);
  return n > 0 ? n : fallback;
}

}  // namespace sv::crash
