// Fuzz target: an object template (JSON naming registered component types), built under the
// game's registered components and run for a few frames, then destroyed.
#include "fuzz/FuzzSupport.h"

#include "engine/Json.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static test::TestApp app(test::QuietOptions());
  const auto j = eng::ParseJson(fuzz::Text(data, size));
  if (!j) return 0;
  eng::GameObject* o = app.engine().resources().Build(*j, nullptr);
  app.Step(3);
  if (o) app.engine().Destroy(o);
  app.Step(1);
  return 0;
}
