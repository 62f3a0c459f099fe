// Fuzz target: the stored daily month records and crown count; a daily win booked on top of
// them is there after a restart, and the crowns never go down.
#include "fuzz/FuzzSupport.h"

#include "daily/DataDaily_kd.h"

#include <memory>

namespace {
const std::vector<std::string> kKeys = {DataDaily_kd::ALL_TIME_CROWN_KEY, "2026_12_kd", "2026_11_kd", "2027_2_kd"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto app = std::make_unique<test::TestApp>(test::QuietOptions());
  fuzz::FillStore(app->store(), kKeys, fuzz::Text(data, size));
  DataDaily_kd* d = DataDaily_kd::Instance();
  for (int day = 0; day <= 32; ++day) {
    (void)d->GetScore(2026, 11, day);
    (void)d->Solved(2027, 2, day);
  }
  const int crowns = d->allTimeCrown();
  d->SetTodayScore(2026, 12, 23, 700);
  (void)d->TopScoreInMonth(2026, 12, 800);
  // The day keeps the better of its stored score and the win's.
  const int today = d->GetScore(2026, 12, 23);
  if (today < 700) fuzz::Fail("a daily win was not booked");
  const int complete = d->GetCompleteCount(2026, 12);
  if (d->allTimeCrown() < crowns) fuzz::Fail("a daily win took crowns away");
  const int after = d->allTimeCrown();
  test::TestApp::Reopen(app, test::QuietOptions());
  DataDaily_kd* e = DataDaily_kd::Instance();
  if (e->GetScore(2026, 12, 23) != today || e->GetCompleteCount(2026, 12) != complete || e->allTimeCrown() != after)
    fuzz::Fail("the month record came back changed after a restart");
  return 0;
}
