// Saving on pause and resuming at start: the keys a pause writes, round trips through a new
// run, a new deal or a win blanking the save, a deal asked for, and damaged saves refused.
#include "tests/game/loop_support.h"

#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "ui/Controls.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

namespace {

using test::GameHarness;
using test::GameOptions;
using Keys = std::map<std::string, std::string>;

// Every key of a saved game, and the deal snapshot a restart reads.
std::vector<std::string> SaveKeyNames(const GameHarness& g) {
  // Each pile has two keys: "SaveHistory_" with its type for the saved game, and the bare type for
  // the snapshot of the deal. A key added to the save belongs here too, or the damage tests would
  // leave it behind in the store.
  std::vector<std::string> out{"Stats_kd", "SaveHistory_GameType", "SaveHistory_DateTime", "MoveHistory_kd"};
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) {
    out.push_back("SaveHistory_" + s->type);
    out.push_back(s->type);
  }
  return out;
}

Keys Stored(GameHarness& g) {
  Keys out;
  // A key that was never written is left out, while a blanked one is kept as "". The tests tell
  // the two apart: at() throws on the first and returns "" for the second.
  for (const std::string& k : SaveKeyNames(g))
    if (g.app().store().HasKey(k)) out[k] = g.app().store().GetString(k);
  return out;
}

using loop::PlayMoves;

GameOptions Resuming(const Keys& keys) {
  GameOptions o;
  o.deal = "";  // nothing asked for: a saved game is taken up, else a random deal
  // Put into the store before the game starts, as if an earlier run had left them.
  o.textSettings = keys;
  return o;
}

TEST(Save, APauseRightAfterTheDealWritesEveryKey) {
  GameHarness g;
  g.app().Pause();
  const Keys k = Stored(g);
  EXPECT_EQ(k.at("Stats_kd"), R"({"score":0,"moves":0,"timeElapse":0})");
  EXPECT_EQ(k.at("SaveHistory_GameType"), "0");
  EXPECT_EQ(k.at("SaveHistory_DateTime"), "12/23/2026");
  for (const CardSlot_kd* s : g.ctrl().allCardSlot) {
    EXPECT_EQ(k.at("SaveHistory_" + s->type), s->ToJsonString()) << s->type;
  }
  // Written out in full to pin the stored form, cards from the bottom up; the loop above compares
  // only with the pile's own ToJsonString and would follow any change of format.
  EXPECT_EQ(k.at("SaveHistory_CardAnchor_10"),
            R"({"anchorIndex":10,"cards":[{"suit":0,"rank":8,"flip":true},{"suit":3,"rank":13,"flip":true},)"
            R"({"suit":3,"rank":8,"flip":true},{"suit":0,"rank":10,"flip":true},{"suit":2,"rank":9,"flip":true},)"
            R"({"suit":1,"rank":6,"flip":true},{"suit":2,"rank":10,"flip":true}]})");
}

TEST(Save, AResumedGameHasItsTableScoreMovesAndTimeButNothingToUndo) {
  Keys keys;
  std::string table, time;
  int score = 0, moves = 0;
  {
    // This run ends with the block, so only the copied keys and the noted values reach the second
    // one.
    GameHarness g;
    PlayMoves(g, 4);
    // The moves have started the clock, so these seconds count and the time to restore is not
    // zero.
    g.app().clock().Advance(75);
    time = loop::ReadTopBar(g).time;
    g.app().Pause();
    keys = Stored(g);
    table = loop::TableText(g);
    score = loop::Stats().score;
    moves = loop::Stats().moves;
  }
  // Set up before the harness, because the line looked for is logged while the game starts.
  eng::LogCapture log;
  GameHarness g(Resuming(keys));
  EXPECT_EQ(loop::TableText(g), table);
  EXPECT_EQ(loop::Stats().score, score);
  EXPECT_EQ(loop::Stats().moves, moves);
  EXPECT_EQ(loop::ReadTopBar(g).time, time);
  // Keeps the comparison above from passing on two clocks that both show nothing.
  EXPECT_NE(time, "00:00");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "jStats = " + keys.at("Stats_kd")));
  EXPECT_TRUE(loop::Stats().pause) << "the clock waits for the next move";
  g.app().clock().Advance(30);
  EXPECT_EQ(loop::ReadTopBar(g).time, time);

  loop::Undo(g);
  EXPECT_EQ(g.SoundCount("undo"), 0) << "the history is not kept";
  // The next move starts the clock and counts on from the restored number.
  PlayMoves(g, 1);
  EXPECT_FALSE(loop::Stats().pause);
  EXPECT_EQ(loop::Stats().moves, moves + 1);
}

TEST(Save, ANewDealBlanksTheRunningScoreSoTheOldSaveIsNotResumed) {
  Keys keys;
  std::string oldTable;
  {
    GameHarness g;
    PlayMoves(g, 3);
    // Writes the save that the new deal then has to blank.
    g.app().Pause();
    g.app().Resume();
    oldTable = loop::TableText(g);
    loop::Press(g, 'n', true);  // a new game: first the full-screen advertisement
    g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
    g.Step();
    ASSERT_TRUE(g.WaitDealt());
    keys = Stored(g);
  }
  // The key is blanked and not removed. This alone stops the resume, as the piles of the old game
  // remain in the store.
  EXPECT_EQ(keys.at("Stats_kd"), "");
  EXPECT_NE(keys.at("SaveHistory_CardAnchor_10"), "") << "the old game's piles are still there";
  GameHarness g(Resuming(keys));
  // With no deal asked for and no save to take up, the second run deals at random.
  EXPECT_NE(loop::TableText(g), oldTable);
  EXPECT_EQ(loop::Stats().moves, 0);
}

TEST(Save, AWonGameIsNeverSaved) {
  GameHarness g;
  loop::ArrangeOneCardFromTheWin(g);
  // Saves the unfinished game first, so that the blank values at the end come from the win and not
  // from a game that was never stored.
  g.app().Pause();
  g.app().Resume();
  ASSERT_NE(g.app().store().GetString("Stats_kd"), "");
  g.Drag(g.Card("KC"), g.Pile(3));
  ASSERT_TRUE(g.ctrl().isWin);
  // Pausing is what normally writes a save; after a win it must leave the keys blank.
  g.app().Pause();
  EXPECT_TRUE(loop::Stats().pause);
  for (const auto& [k, v] : Stored(g)) {
    // The bare pile keys are passed over: they hold the deal for a restart, not the saved game.
    if (k.starts_with("SaveHistory_") || k == "Stats_kd") {
      EXPECT_EQ(v, "") << k;
    }
  }
}

TEST(Save, ARestartFromTheMenuBlanksTheSavedGame) {
  GameHarness g;
  // Noted before the moves, since a restart must bring back this same deal and not a new one.
  const std::string dealt = loop::TableText(g);
  PlayMoves(g, 3);
  g.app().Pause();
  g.app().Resume();
  ASSERT_NE(g.app().store().GetString("Stats_kd"), "");
  loop::TapObject(g, g.ctrl().uiBottom->uiGameBtn->gameObject);
  loop::Wait(g, 0.5);
  loop::TapObject(g, g.ctrl().uiGameTipBox->uiRestartBtn->gameObject);
  g.app().engine().SendMessage("(singleton) AdSdk", "OtherFullScreenAds", "AdsNum_kd,no");
  g.Step();
  ASSERT_TRUE(g.WaitDealt());
  g.WaitIdle();
  EXPECT_EQ(loop::TableText(g), dealt);
  EXPECT_EQ(loop::Stats().score, 0);
  EXPECT_EQ(loop::Stats().moves, 0);
  EXPECT_EQ(MoveHistory_kd::Instance()->Count(), 0);
  for (const auto& [k, v] : Stored(g)) {
    // The move history has to be blank here as well, unlike in the check after a win, which does
    // not look at it.
    if (k.starts_with("SaveHistory_") || k == "Stats_kd" || k == "MoveHistory_kd") {
      EXPECT_EQ(v, "") << k;
    }
  }
}

TEST(Save, ADealAskedForIsPlayedInsteadOfTheSavedGame) {
  Keys keys;
  std::string fresh;
  {
    GameHarness g;
    fresh = loop::TableText(g);
    PlayMoves(g, 3);
    g.app().Pause();
    keys = Stored(g);
  }
  // The default options name a deal, and the same one was played in the first run, so the fresh
  // table can be compared card for card.
  GameOptions o;  // the first easy deal, as --deal asks for one
  o.textSettings = keys;
  GameHarness g(o);
  EXPECT_EQ(loop::TableText(g), fresh);
  EXPECT_EQ(loop::Stats().moves, 0);
  g.app().Pause();
  EXPECT_EQ(g.app().store().GetString("Stats_kd"), R"({"score":0,"moves":0,"timeElapse":0})") << "and it is saved";
}

// --- damaged saves --------------------------------------------------------------------------

eng::Json Record(const Keys& k, const std::string& pile) { return *eng::ParseJson(k.at("SaveHistory_" + pile)); }
// Expects the pile's key without its "SaveHistory_" prefix, as Record does. What is written is
// still well-formed JSON, so a case built with it tests the checks on the cards and not the
// parser.
void Put(Keys& k, const std::string& pile, const eng::Json& j) { k["SaveHistory_" + pile] = j.dump(); }
// Moves the top `n` cards of one saved pile onto another.
void Shift(Keys& k, const std::string& from, const std::string& to, int n) {
  // The source pile must hold at least n cards. They go over one at a time from the top, so two
  // cards arrive in reverse order. The total stays at 52, which leaves the rule of the receiving
  // pile as the only thing broken.
  eng::Json a = Record(k, from), b = Record(k, to);
  for (int i = 0; i < n; ++i) {
    b["cards"].push_back(a["cards"].back());
    a["cards"].erase(a["cards"].size() - 1);
  }
  Put(k, from, a);
  Put(k, to, b);
}

struct Damage {
  const char* what;
  // Changes the copied keys in place, before they are put into a store.
  std::function<void(Keys&)> apply;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsRefusedWholeAndLeavesTheTableAsItWas) {
  // The undamaged save goes through the same steps and must load; without it, a LoadGame that
  // refused everything would pass all the other cases.
  const bool intact = std::string(GetParam().what) == "Intact";
  Keys keys;
  std::string saved;
  {
    GameHarness g;
    PlayMoves(g, 3);
    g.app().Pause();
    g.app().Resume();
    saved = loop::TableText(g);
    keys = Stored(g);
    GetParam().apply(keys);

    // Asked for in the middle of another game: nothing of the save is taken over.
    PlayMoves(g, 2, 9);
    // Taken after two more moves, so this table differs from the saved one and a partial load
    // would show.
    const std::string now = loop::TableText(g);
    const int moves = loop::Stats().moves;
    // Deleting comes first because the loop below writes only the keys still in the map. A key the
    // damage erased would otherwise keep its good value from the pause.
    for (const std::string& name : SaveKeyNames(g)) g.app().store().DeleteKey(name);
    for (auto& [k, v] : keys) g.app().store().SetString(k, v);
    EXPECT_EQ(g.ctrl().LoadGame(), intact);
    g.Step(3);
    g.WaitIdle();
    if (intact) {
      EXPECT_EQ(loop::TableText(g), saved);
    } else {
      EXPECT_EQ(loop::TableText(g), now);
      // The moves and the game type are checked besides the cards, as a load that failed halfway
      // might already have set them.
      EXPECT_EQ(loop::Stats().moves, moves);
      EXPECT_EQ(g.ctrl().gameType, GameControl_kd::GameType::normal);
    }
  }
  // At start: a save that does not read is not resumed; a new game is dealt.
  GameHarness g(Resuming(keys));
  // The same keys now meet a starting game, where a refused save leads to a random deal and not to
  // the table of the moment.
  if (intact) {
    EXPECT_EQ(loop::TableText(g), saved);
  } else {
    EXPECT_NE(loop::TableText(g), saved);
  }
  EXPECT_TRUE(g.CheckTable().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSave,
    ::testing::Values(
        Damage{"Intact", [](Keys&) {}},
        Damage{"RunningScoreMissing", [](Keys& k) { k.erase("Stats_kd"); }},
        Damage{"RunningScoreNotARecord", [](Keys& k) { k["Stats_kd"] = "[1,2]"; }},
        Damage{"ColumnEmpty", [](Keys& k) { k["SaveHistory_CardAnchor_12"] = ""; }},
        Damage{"ColumnCutShort", [](Keys& k) { k["SaveHistory_CardAnchor_12"] = R"({"anchorIndex":12,"cards":[{"suit":1)"; }},
        Damage{"StockMissing", [](Keys& k) { k.erase("SaveHistory_CardDeck"); }},
        Damage{"CardDoubled",
               [](Keys& k) {
                 eng::Json a = Record(k, "CardAnchor_10");
                 // The lowest card of column 11 now lies in column 10 too, which makes 53 cards
                 // with one of them twice.
                 a["cards"].push_back(Record(k, "CardAnchor_11")["cards"][0]);
                 Put(k, "CardAnchor_10", a);
               }},
        Damage{"CardMissing",
               [](Keys& k) {
                 eng::Json a = Record(k, "CardAnchor_10");
                 // Takes away the top card, leaving 51 in the save.
                 a["cards"].erase(a["cards"].size() - 1);
                 Put(k, "CardAnchor_10", a);
               }},
        Damage{"NoSuchCard",
               [](Keys& k) {
                 eng::Json a = Record(k, "CardAnchor_10");
                 // Ranks end at 13, the King. The number of cards stays right, so the count alone
                 // would not reveal this one.
                 a["cards"][0]["rank"] = 14;
                 Put(k, "CardAnchor_10", a);
               }},
        Damage{"TwoCardsInAFreeCell", [](Keys& k) { Shift(k, "CardAnchor_13", "CardDeposit_kd_9", 2); }},
        Damage{"FoundationNotFromTheAce", [](Keys& k) { Shift(k, "CardAnchor_13", "CardSite_3", 1); }},
        Damage{"DateNotInItsForm", [](Keys& k) { k["SaveHistory_DateTime"] = "2026-12-23"; }},
        Damage{"DateNotADay", [](Keys& k) { k["SaveHistory_DateTime"] = "02/30/2026"; }},
        Damage{"GameTypeUnknown", [](Keys& k) { k["SaveHistory_GameType"] = "7"; }},
        Damage{"GameTypeMissing", [](Keys& k) { k["SaveHistory_GameType"] = ""; }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
