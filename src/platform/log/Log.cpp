/*
 * Sends every line through Write(), which echoes it to stderr and then hands the same text to the
 * attached sinks. The sinks and the echo switch are shared by the whole process, and LogCapture is
 * simply a sink tied to an object's lifetime.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <map>

namespace sv {
namespace {

struct LogState {
  // Tokens only grow and the map is ordered by them, so sinks run in the order they were attached.
  std::map<int, Log::Sink> sinks;
  int nextToken = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warn] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  std::string text(line);
  if (state.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
  // Copy first: a sink may remove itself while we call it.
  auto sinks = state.sinks;
  // A sink removed during this loop still gets the current line; one added starts with the next.
  for (auto& [token, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  int token = state.nextToken++;
  state.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) { State().sinks.erase(token); }

void Log::SetEcho(bool echo) { State().echo = echo; }

// The sink holds this object's address, so the destructor has to detach it.
LogCapture::LogCapture()
    : token_(Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Has(std::string_view line) const {
  for (auto& l : lines_)
    if (l == line) return true;
  return false;
}

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

int LogCapture::Count(std::string_view part) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace sv
