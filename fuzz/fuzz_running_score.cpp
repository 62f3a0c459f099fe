// Fuzz target: the stored running score (score, moves, play time); read, written, read the same.
#include "fuzz/FuzzSupport.h"

#include "game/Stats_kd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static test::TestApp app(test::QuietOptions());
  Stats_kd* s = Stats_kd::Instance();
  s->FromJsonString(std::string(fuzz::Text(data, size)));
  const std::string once = s->ToJsonString();
  s->FromJsonString(once);
  if (s->ToJsonString() != once) fuzz::Fail("the running score does not read back what it wrote: " + once);
  return 0;
}
