#include "platform/analytics/AnalyticsSink.h"

#include <chrono>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Guid.h"
#include "platform/storage/Json.h"

namespace sv {

AnalyticsSink& AnalyticsSink::GetInstance() {
  static AnalyticsSink sink;
  return sink;
}

bool AnalyticsSink::Activate(const Config& config) {
  // Accept either case: keys are issued in upper case as often as in lower.
  std::string lower;
  for (char c : config.apiKey) lower += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  if (!Guid::IsGuid(lower)) {
    Log::Warning("Analytics not activated: the API key is not a 36-character UUID");
    return false;
  }
  activated_ = true;
  Json line;
  line["type"] = "activate";
  line["firstActivationAsUpdate"] = config.handleFirstActivationAsUpdate;
  Append(json::Dump(line));
  return true;
}

void AnalyticsSink::ReportEvent(const std::string& name, const std::string& jsonParameters) {
  if (!activated_) return;
  Json line;
  line["type"] = "event";
  line["name"] = name;
  // Kept as text: the game's parameter text is not guaranteed to be valid JSON.
  line["params"] = jsonParameters;
  Append(json::Dump(line));
}

void AnalyticsSink::ReportAdRevenue(double amount, const std::string& currency) {
  if (!activated_) return;
  Json line;
  line["type"] = "revenue";
  line["amount"] = amount;
  line["currency"] = currency;
  Append(json::Dump(line));
}

std::filesystem::path AnalyticsSink::file() const {
  return file_.empty() ? DataFolder::Path() / "analytics.jsonl" : file_;
}

void AnalyticsSink::Append(const std::string& text) {
  lines_.push_back(text);
  // An append-only log: a torn last line after a crash costs one event, never the file.
  std::FILE* f = std::fopen(file().c_str(), "ab");
  if (!f) return;
  std::fputs(text.c_str(), f);
  std::fputc('\n', f);
  std::fclose(f);
}

void AnalyticsSink::Reset() {
  activated_ = false;
  lines_.clear();
  file_.clear();
}

}  // namespace sv
