// Fuzz target: a stored pile record ("{"anchorIndex":10,"cards":[...]}") as the saved game reads it.
#include "fuzz/FuzzSupport.h"

#include "table/CardSlot_kd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string why;
  const auto record = CardSlot_kd::ParseRecord(std::string(fuzz::Text(data, size)), &why);
  if (!record && why.empty()) fuzz::Fail("a refused pile record gives no reason");
  return 0;
}
