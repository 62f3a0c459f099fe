// The desktop stand-in for the phone's host activity: analytics to a file, "no" to every advertisement.
#pragma once

#include "engine/Audio.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Analytics calls ("logEvent", "sendEvent", "sendScreenView") become JSON lines in a file of
// the data folder; a full-screen advertisement request is answered "no" one frame later;
// "quitSelf" ends the program; every other call is noted in the log at info level.
class DesktopHost : public eng::HostBridge {
 public:
  explicit DesktopHost(std::string analyticsFile);

  void Call(const std::string& method, const std::vector<std::string>& args) override;
  void Update() override;

  const std::string& AnalyticsFile() const { return file_; }

 private:
  void WriteAnalytics(const std::string& method, const std::vector<std::string>& args);

  std::string file_;
  std::ofstream out_;
  bool openFailed_ = false;
  std::vector<int64_t> pendingAds_;  // frame of each unanswered request
};
