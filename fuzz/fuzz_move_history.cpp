// Fuzz target: the stored move history; what it reads, it writes back and reads the same.
#include "fuzz/FuzzSupport.h"

#include "table/MoveHistory_kd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static test::TestApp app(test::QuietOptions());
  MoveHistory_kd* h = MoveHistory_kd::Instance();
  h->FromJsonString(std::string(fuzz::Text(data, size)));
  const std::string once = h->ToJsonString();
  h->FromJsonString(once);
  if (h->ToJsonString() != once) fuzz::Fail("the move history does not read back what it wrote: " + once);
  return 0;
}
