#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to stderr (and to any attached sink); tests capture them
// with LogCapture to check the exact texts the game prints.
class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // A sink sees every line after it is attached; returns a token for RemoveSink.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Quiet mode keeps lines off stderr (sinks still see them); used by tests and benchmarks.
  static void SetEcho(bool echo);
};

// Records every log line while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // True if some line equals `line` exactly.
  bool Has(std::string_view line) const;
  // True if some line contains `part`.
  bool Contains(std::string_view part) const;
  // Number of lines containing `part`.
  int Count(std::string_view part) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int token_;
};

}  // namespace sv
