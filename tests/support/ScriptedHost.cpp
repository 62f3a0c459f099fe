// The scripted test host: recorded calls and next-frame advertisement answers.
#include "tests/support/ScriptedHost.h"

#include "engine/Engine.h"

#include <memory>

namespace test {

// Call queues an answer stamped with the current frame, unless the script says Never, and Update
// sends it once the frame count has moved on.
ScriptedHost* ScriptedHost::Install(eng::Engine& engine, AdAnswer answer) {
  auto host = std::make_unique<ScriptedHost>(answer);
  ScriptedHost* raw = host.get();
  engine.SetHost(std::move(host));
  return raw;
}

void ScriptedHost::Call(const std::string& method, const std::vector<std::string>& args) {
  RecordingHost::Call(method, args);
  if (method != "showFullScreen" || adAnswer == AdAnswer::Never) return;
  const std::string project = args.empty() ? "" : args[0];
  pending_.push_back({eng::Engine::Get().time.frameCount, project + (adAnswer == AdAnswer::Yes ? ",yes" : ",no")});
}

void ScriptedHost::Update() {
  const int64_t frame = eng::Engine::Get().time.frameCount;
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.frame >= frame) return false;
    due.push_back(std::move(p));
    return true;
  });
  // The due answers have already left pending_, so a receiver that asks for another advertisement
  // while handling one can add to that list without disturbing this loop.
  for (const Pending& p : due) {
    ++answersSent;
    eng::Engine::Get().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", p.text);
  }
}

}  // namespace test
