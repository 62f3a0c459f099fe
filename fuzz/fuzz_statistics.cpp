// Fuzz target: the stored lifetime statistics of the three levels; a win booked on top of them
// comes back after a restart as it was stored.
#include "fuzz/FuzzSupport.h"

#include "records/TotalStats_kd.h"

#include <memory>

namespace {
// Tries the input twice: straight through one record's parser, then as stored text under these
// keys with two games booked on top. The bookings go in before the snapshot, and the restart comes
// after it, so the last comparison covers both loaded and newly booked figures.
const std::vector<std::string> kKeys = {TotalStats_kd::DIFF1_KEY, TotalStats_kd::DIFF2_KEY, TotalStats_kd::DIFF3_KEY,
                                        TotalStats_kd::HISTORY_PLAYED_KEY};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view in = fuzz::Text(data, size);
  TotalStats_kd::Stats_kd record;
  if (record.FromJsonString(std::string(in))) {
    const std::string once = record.ToJsonString();
    TotalStats_kd::Stats_kd again;
    // The input may be written differently from our own output, so the second text is compared
    // with the first one, not with the input.
    if (!again.FromJsonString(once) || again.ToJsonString() != once) fuzz::Fail("a record does not read back: " + once);
  }
  auto app = std::make_unique<test::TestApp>(test::QuietOptions());
  fuzz::FillStore(app->store(), kKeys, in);
  TotalStats_kd* t = TotalStats_kd::Instance();
  t->SetGameStats(2, true, 300, 90, 200);
  // No game is booked for 1, so its record is compared just as it was loaded.
  t->SetGameStats(3, false, 0, 10, 20);
  // Kept as text, which does not depend on the objects that the restart replaces.
  const std::string levels[] = {t->GetDiff1Stats().ToJsonString(), t->GetDiff2Stats().ToJsonString(),
                                t->GetDiff3Stats().ToJsonString()};
  (void)t->GetTotalStats();
  test::TestApp::Reopen(app, test::QuietOptions());
  TotalStats_kd* u = TotalStats_kd::Instance();
  if (u->GetDiff1Stats().ToJsonString() != levels[0] || u->GetDiff2Stats().ToJsonString() != levels[1] ||
      u->GetDiff3Stats().ToJsonString() != levels[2])
    fuzz::Fail("the statistics came back changed after a restart");
  return 0;
}
