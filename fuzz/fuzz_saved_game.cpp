// Fuzz target: the saved game as a whole (piles, move history, running score, type, date):
// load it, play a few taps, save on pause, kill and start again: the same table comes back.
#include "fuzz/FuzzSupport.h"

#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardSlot_kd.h"

#include <fstream>

namespace {

// Starts a game from fuzzed settings, checks the table, taps a few cards, pauses, and compares the
// piles before and after a restart. The key list fixes which input line fills which setting, and
// the seed writer uses the same order, so changing that order changes the meaning of existing
// inputs.
std::vector<std::string> Keys() {
  std::vector<std::string> k = {"Stats_kd", "MoveHistory_kd", "SaveHistory_GameType", "SaveHistory_DateTime",
                                "SaveHistory_CardDeck", "SaveHistory_CardDraw"};
  for (int i = 0; i < 4; ++i) k.push_back("SaveHistory_CardSite_" + std::to_string(i));
  for (int i = 6; i < 10; ++i) k.push_back("SaveHistory_CardDeposit_kd_" + std::to_string(i));
  for (int i = 10; i < 18; ++i) k.push_back("SaveHistory_CardAnchor_" + std::to_string(i));
  return k;
}

// A text snapshot of each slot's type and contents, so two tables can be compared as strings and
// printed on failure.
std::string Table() {
  std::string t;
  for (const CardSlot_kd* s : GameControl_kd::gameControl->allCardSlot) t += s->type + " " + s->ToJsonString() + "\n";
  return t;
}

void PlayAFewTaps(test::GameHarness& g) {
  // Visits columns 0, 3 and 6.
  for (int col = 0; col < 8; col += 3) {
    const CardSlot_kd* pile = g.Column(col);
    // Calling back() on an empty stack would be undefined, and loaded or played columns can be
    // empty.
    if (pile->cardStack.empty()) continue;
    g.Tap(pile->cardStack.back());
    g.WaitIdle();
  }
}

test::GameOptions Options(std::string_view in) {
  test::GameOptions o;
  o.deal = "";
  eng::MemoryStore store;
  const std::vector<std::string> keys = Keys();
  fuzz::FillStore(store, keys, in);
  // Keys beyond the input's last line are absent from the store and stay unset in the options.
  for (const std::string& k : keys)
    if (store.HasKey(k)) o.textSettings[k] = store.GetString(k);
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // FC_FUZZ_MAKE_SEED=<file>: writes a real saved game (the first easy deal, a few moves in).
  if (const char* seed = std::getenv("FC_FUZZ_MAKE_SEED")) {
    test::GameHarness g;
    PlayAFewTaps(g);
    g.app().Pause();
    std::ofstream out(seed, std::ios::binary);
    for (const std::string& k : Keys()) out << g.app().store().GetString(k) << "\n";
    out.close();
    std::exit(0);
  }
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  test::GameHarness g(Options(fuzz::Text(data, size)));
  if (!GameControl_kd::gameControl) fuzz::Fail("the game scene did not load");
  std::string why = g.CheckTable();
  if (!why.empty()) fuzz::Fail("the loaded table is broken: " + why);
  PlayAFewTaps(g);
  g.app().Pause();
  // Taken after the pause and before Reopen, since Table() reads the live game that the restart
  // replaces.
  const std::string before = Table();
  if (!g.Reopen()) fuzz::Fail("the game did not start again on its own save");
  why = g.CheckTable();
  if (!why.empty()) fuzz::Fail("the resumed table is broken: " + why);
  if (Table() != before) fuzz::Fail("the resumed table differs from the saved one:\n" + before + "---\n" + Table());
  return 0;
}
