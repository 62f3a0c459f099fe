// Fuzz target: the stored score lists (the seven-day window and the game list); a score booked
// on top of them is stored, and a restart on the same day reads them without changing them.
#include "fuzz/FuzzSupport.h"

#include "records/ScoreData_kd.h"
#include "records/ScoreStats_kd.h"

#include "engine/Json.h"

#include <memory>

namespace {
const std::vector<std::string> kKeys = {ScoreStats_kd::DAY7_STATUS_KEY, ScoreStats_kd::SCORE_DATA_LIST_KEY};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view in = fuzz::Text(data, size);
  if (auto j = eng::ParseJson(in)) (void)ScoreData_kd::FromJson(*j);
  auto app = std::make_unique<test::TestApp>(test::QuietOptions());
  fuzz::FillStore(app->store(), kKeys, in);
  ScoreStats_kd* s = ScoreStats_kd::Instance();
  s->SetTodayScore(500, 80, 240);
  const std::string stored[] = {app->store().GetString(kKeys[0]), app->store().GetString(kKeys[1])};
  test::TestApp::Reopen(app, test::QuietOptions());
  (void)ScoreStats_kd::Instance();
  if (app->store().GetString(kKeys[0]) != stored[0] || app->store().GetString(kKeys[1]) != stored[1])
    fuzz::Fail("the score lists came back changed after a restart");
  return 0;
}
