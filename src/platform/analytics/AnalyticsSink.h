#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sv {

// The analytics service. This build reports to a local sink of our own: one JSON object per
// line in "analytics.jsonl" in the data folder. The API key is configuration; it is checked
// for its form and never written to the log or to the sink.
class AnalyticsSink {
 public:
  struct Config {
    std::string apiKey;
    bool handleFirstActivationAsUpdate = false;
  };

  static AnalyticsSink& GetInstance();
  static const char* Name() { return "StarvaneLocalAnalytics"; }

  // False (and one log line without the key) when the key is not a 36-character UUID.
  bool Activate(const Config& config);
  bool activated() const { return activated_; }

  void ReportEvent(const std::string& name, const std::string& jsonParameters);
  void ReportAdRevenue(double amount, const std::string& currency);

  // Where lines go; defaults to <data folder>/analytics.jsonl.
  void SetFile(const std::filesystem::path& path) { file_ = path; }
  std::filesystem::path file() const;
  // Lines written in this run, newest last (tests read them back).
  const std::vector<std::string>& lines() const { return lines_; }
  void Reset();

 private:
  void Append(const std::string& line);

  bool activated_ = false;
  std::filesystem::path file_;
  std::vector<std::string> lines_;
};

}  // namespace sv
