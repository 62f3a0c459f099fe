// A test host activity that records every call and answers advertisement requests as scripted.
#pragma once

#include "engine/Audio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace test {

// Answers each "showFullScreen" one frame later, like the desktop host, with
// "<project>,yes" or "<project>,no" to "(singleton) AdSdk", or never.
class ScriptedHost : public eng::RecordingHost {
 public:
  enum class AdAnswer { Yes, No, Never };

  // Replaces the engine's host with a scripted one and returns it (the engine owns it; a
  // TestApp's host() no longer applies afterwards).
  static ScriptedHost* Install(eng::Engine& engine, AdAnswer answer = AdAnswer::No);

  explicit ScriptedHost(AdAnswer answer = AdAnswer::No) : adAnswer(answer) {}

  void Call(const std::string& method, const std::vector<std::string>& args) override;
  void Update() override;

  AdAnswer adAnswer;
  int answersSent = 0;
  int Unanswered() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    int64_t frame;
    std::string text;
  };
  std::vector<Pending> pending_;
};

}  // namespace test
