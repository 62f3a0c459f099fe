// A store that cannot keep the progress: the player is told once, play goes on, and a full
// disk's writes land at the next save once there is room.
#include "tests/game/loop_support.h"
#include "tests/support/TempDir.h"

#include "screens/UIMessageBox.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

bool BoxShows(GameHarness& g) {
  const UIMessageBox* box = g.ctrl().uiMessageBox;
  return box && box->gameObject->activeSelf();
}

TEST(StoreTrouble, AFullDiskIsToldOnceAndTheGameIsSavedWhenThereIsRoom) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  std::string saved;
  {
    test::GameOptions o;
    o.storeFile = file;
    GameHarness g(o);
    auto& store = static_cast<eng::SqliteStore&>(g.app().engine().prefs());
    loop::PlayMoves(g, 5);
    store.LimitPages(1);
    g.app().Pause();
    g.app().Resume();
    g.Step(3);
    ASSERT_TRUE(BoxShows(g));
    EXPECT_EQ(g.ctrl().uiMessageBox->uiText->text(),
              "The storage is full: your progress cannot be saved right now. Free some space and it will be saved at the "
              "next chance.");
    g.app().Tap(g.ctrl().uiMessageBox->uiConfirm->gameObject);
    g.Step(60);
    EXPECT_FALSE(BoxShows(g));
    // Still full: no second box, and the table plays on.
    loop::PlayMoves(g, 2, 7);
    g.app().Pause();
    g.app().Resume();
    g.Step(3);
    EXPECT_FALSE(BoxShows(g));
    store.LimitPages(0);
    g.app().Pause();
    EXPECT_FALSE(store.HasUnsavedWrites());
    saved = loop::TableText(g);
  }
  test::GameOptions o;
  o.storeFile = file;
  o.deal = "";
  GameHarness g(o);
  g.WaitIdle();
  EXPECT_EQ(loop::TableText(g), saved);
  EXPECT_EQ(loop::Stats().moves, 7);
}

}  // namespace
