// The desktop host: analytics lines, next-frame "no" answers to advertisement requests, quitting.
#include "app/DesktopHost.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <cmath>
#include <utility>

DesktopHost::DesktopHost(std::string analyticsFile) : file_(std::move(analyticsFile)) {}

void DesktopHost::Call(const std::string& method, const std::vector<std::string>& args) {
  if (method == "logEvent" || method == "sendEvent" || method == "sendScreenView") {
    WriteAnalytics(method, args);
  } else if (method == "showFullScreen") {
    pendingAds_.push_back(eng::Engine::Exists() ? eng::Engine::Get().time.frameCount : 0);
  } else if (method == "quitSelf") {
    if (eng::Engine::Exists()) eng::Engine::Get().Quit();
  } else {
    eng::Log::Info("Host call not handled on the desktop: " + method);
  }
}

void DesktopHost::Update() {
  if (pendingAds_.empty() || !eng::Engine::Exists()) return;
  eng::Engine& e = eng::Engine::Get();
  const int64_t frame = e.time.frameCount;
  // Answers are due from the frame after the request; one answer may lead to a new request.
  std::vector<int64_t> due;
  std::erase_if(pendingAds_, [&](int64_t f) {
    if (f >= frame) return false;
    due.push_back(f);
    return true;
  });
  for (size_t i = 0; i < due.size(); ++i) e.SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "no");
}

void DesktopHost::WriteAnalytics(const std::string& method, const std::vector<std::string>& args) {
  if (!out_.is_open() && !openFailed_) {
    out_.open(file_, std::ios::app);
    if (!out_) {
      openFailed_ = true;
      eng::Log::Warning("Cannot write the analytics log " + file_);
    }
  }
  if (!out_) return;
  eng::Json line;
  line["time"] = eng::Engine::Exists() ? static_cast<int64_t>(std::floor(eng::Engine::Get().clock().Now())) : 0;
  line["method"] = method;
  line["args"] = args;
  // A text that is not valid UTF-8 is written with replacement characters rather than lost.
  out_ << line.dump(-1, ' ', false, eng::Json::error_handler_t::replace) << '\n';
  out_.flush();
}
