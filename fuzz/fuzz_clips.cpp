// Fuzz target: an animation clip (keyframed tracks and events), played on an object to its end.
#include "fuzz/FuzzSupport.h"

#include "engine/Animation.h"
#include "engine/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static test::TestApp app(test::QuietOptions());
  const auto j = eng::ParseJson(fuzz::Text(data, size));
  if (!j) return 0;
  auto clip = eng::AnimationClip::FromJson("fuzzed", *j);
  if (!clip) return 0;
  for (const auto& track : clip->tracks)
    for (float t : {-1.0f, 0.0f, 0.25f, 1.0f, 1e9f}) (void)track.Sample(t);
  eng::GameObject* o = app.engine().CreateObject("clip holder");
  eng::Engine::Get().CreateObject("child", o);
  auto* player = o->AddComponent<eng::Animator>();
  player->AddClip(clip);
  player->Play("fuzzed");
  app.Step(20);
  app.engine().Destroy(o);
  app.Step(1);
  return 0;
}
