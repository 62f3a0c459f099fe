// The options and the screens behind it, played through taps and the back key: settings take
// effect at once and survive a restart, the choosers and the statistics close by back without
// leaving the game, and bad stored settings show the defaults.
#include "tests/records/win_support.h"

#include "records/UIStatistics_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UICardFront_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIMessageBoxNY.h"
#include "screens/UIOption_kd.h"
#include "screens/UILanguageItem.h"
#include "screens/UISelectLanguage.h"
#include "services/GameSetting_kd.h"
#include "table/CardBase_kd.h"
#include "ui/Controls.h"
#include "ui/Localization.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using wintest::TapWidget;
using wintest::Wait;

// The screen belongs to the harness's controller, so the reference must not outlive the harness it
// was taken from.
UIOption_kd& Options(test::GameHarness& h) { return *h.ctrl().uiOptionScreen; }

// Taps the bar's options button and gives the screen half a second to open. The tests that follow
// tap widgets on it, which needs it in front.
void OpenOptions(test::GameHarness& h) {
  TapWidget(h, h.ctrl().uiBottom->uiOptionBtn->gameObject);
  Wait(h, 0.5);
  ASSERT_TRUE(Options(h).IsShowing());
}

// Statistics lie two taps deep: the bar's game button brings up the tip box, and the statistics
// button is in there. Each tap needs its own wait, as the second button can't be tapped before its
// box has opened.
void OpenStatistics(test::GameHarness& h) {
  TapWidget(h, h.ctrl().uiBottom->uiGameBtn->gameObject);
  Wait(h, 0.5);
  TapWidget(h, h.ctrl().uiGameTipBox->uiStatsBtn->gameObject);
  Wait(h, 0.6);
  ASSERT_TRUE(h.ctrl().uiStatistics->IsShowing());
}

// The default of -99 is no value these settings take, so a key that was never stored can't pass
// for a stored 0.
int StoredInt(test::GameHarness& h, const char* key) { return h.app().store().GetInt(key, -99); }

TEST(Options, SwitchesAndLevelAreSavedAtOnceAndKeptAfterARestart) {
  // Declared outside the inner block because it has to outlive the first harness, which is gone
  // before the second one starts.
  std::map<std::string, int> kept;
  {
    test::GameHarness h;
    EXPECT_TRUE(h.app().audio().musicPlaying) << "music on by default plays";
    OpenOptions(h);
    TapWidget(h, Options(h).uiSound->gameObject);
    TapWidget(h, Options(h).uiHint->gameObject);
    // The level starts at 1, so two taps bring it to 3 and the third tries the upper end.
    TapWidget(h, Options(h).diffUp->gameObject);
    TapWidget(h, Options(h).diffUp->gameObject);
    TapWidget(h, Options(h).diffUp->gameObject);  // already at 3: nothing more
    EXPECT_EQ(StoredInt(h, "sound"), 0);
    EXPECT_EQ(StoredInt(h, "hint_kd"), 0);
    EXPECT_EQ(StoredInt(h, "cardDiff_kd"), 3);
    EXPECT_EQ(Options(h).diffLevel->text(), "3");
    TapWidget(h, Options(h).uiMusic->gameObject);
    EXPECT_FALSE(h.app().audio().musicPlaying) << "music stops within a frame";
    EXPECT_EQ(StoredInt(h, "music"), 0);
    // Takes along moveable_kd and style_kd too, which this test leaves untouched, so the second
    // start sees them as stored values and not as absent keys.
    for (const char* key : {"sound", "hint_kd", "music", "cardDiff_kd", "moveable_kd", "style_kd"})
      kept[key] = StoredInt(h, key);
  }
  test::GameOptions again;
  // The restart is played by handing the stored numbers to a new harness as its starting settings.
  again.intSettings = kept;
  test::GameHarness h(again);
  EXPECT_FALSE(h.app().audio().musicPlaying);
  OpenOptions(h);
  EXPECT_FALSE(Options(h).uiSound->value());
  EXPECT_FALSE(Options(h).uiMusic->value());
  EXPECT_FALSE(Options(h).uiHint->value());
  // The one switch not tapped must still be on. It shows that the restart brings back each value
  // and doesn't simply turn everything off.
  EXPECT_TRUE(Options(h).uiMoveable->value());
  EXPECT_EQ(Options(h).diffLevel->text(), "3");
  TapWidget(h, Options(h).uiMusic->gameObject);
  h.Step();
  EXPECT_TRUE(h.app().audio().musicPlaying) << "music on again plays";
}

TEST(Options, DimmingOffUndimsEveryCardAtOnce) {
  test::GameHarness h;
  // Counts anew at each call by adding up the masks of the whole deck, a shown mask counting as 1.
  auto dimmed = [&] {
    int n = 0;
    for (CardBase_kd* c : h.ctrl().deck) n += c->MaskShown();
    return n;
  };
  // Without at least one dimmed card at the start, the zero expected after the tap would prove
  // nothing.
  ASSERT_GT(dimmed(), 0) << "a fresh deal has stuck cards";
  OpenOptions(h);
  TapWidget(h, Options(h).uiMoveable->gameObject);
  EXPECT_EQ(dimmed(), 0);
  EXPECT_EQ(StoredInt(h, "moveable_kd"), 0);
}

TEST(Options, CardFrontChosenThenClosedByBackReachesTableSettingAndPreview) {
  test::GameHarness h;
  OpenOptions(h);
  TapWidget(h, Options(h).uiCardFrontBtn);
  Wait(h, 0.5);
  UICardFront_kd& chooser = *h.ctrl().uiCardFront;
  ASSERT_TRUE(chooser.IsShowing());
  // Items are counted from 0 and the sprites from 1: the third item is stored as 2, is style 2 on
  // the cards and shows as "Card-Style-03".
  TapWidget(h, chooser.Items()[2]);
  // Checked before the chooser closes, since the tap itself stores the choice and back merely
  // leaves the screen.
  EXPECT_EQ(StoredInt(h, "style_kd"), 2);
  h.app().PressBack();
  Wait(h, 0.7);
  EXPECT_FALSE(chooser.IsShowing());
  EXPECT_TRUE(Options(h).IsShowing()) << "the first back closes only the chooser";
  for (CardBase_kd* c : h.ctrl().deck) EXPECT_EQ(c->style, 2);
  EXPECT_EQ(Options(h).uiCardFrontSprite->spriteName(), "Card-Style-03");
  h.app().PressBack();
  Wait(h, 0.7);
  EXPECT_FALSE(Options(h).IsShowing());
  EXPECT_EQ(h.app().host().Count("quitSelf"), 0);
}

TEST(BackKey, ClosesTheLanguageChooserTheStatisticsAndItsQuestionNotTheGame) {
  test::GameHarness h;
  OpenOptions(h);
  TapWidget(h, Options(h).uiLanguageBtn);
  Wait(h, 0.5);
  ASSERT_TRUE(h.ctrl().uiSelectLanguage->IsShowing());
  h.app().PressBack();
  Wait(h, 0.7);
  EXPECT_FALSE(h.ctrl().uiSelectLanguage->IsShowing());
  EXPECT_TRUE(Options(h).IsShowing());
  // (The first start stores every setting once, the language still unchosen.)
  EXPECT_EQ(h.app().store().GetString("language"), "") << "back stores no language";
  // Closes the options as well, so that the bar is free to be tapped for the statistics.
  h.app().PressBack();
  Wait(h, 0.7);

  OpenStatistics(h);
  // The reset button is reached through UIStatistics_kd, so the controller's pointer is cast down
  // to it. The tap raises the question that the next back press has to answer.
  TapWidget(h, static_cast<UIStatistics_kd*>(h.ctrl().uiStatistics)->uiResetBtn->gameObject);
  Wait(h, 0.5);
  ASSERT_TRUE(h.ctrl().uiMessageBoxNY->isShowing);
  h.app().PressBack();
  Wait(h, 0.5);
  EXPECT_FALSE(h.ctrl().uiMessageBoxNY->isShowing);
  EXPECT_TRUE(h.ctrl().uiStatistics->IsShowing()) << "back answers the question, the screen stays";
  h.app().PressBack();
  Wait(h, 0.7);
  EXPECT_FALSE(h.ctrl().uiStatistics->IsShowing());
  EXPECT_EQ(h.app().host().Count("quitSelf"), 0);
  // Chooser, options, question and statistics have each taken one back press by now. This one
  // finds nothing to close and so goes through to the host.
  h.app().PressBack();
  h.Step(2);
  EXPECT_EQ(h.app().host().Count("quitSelf"), 1) << "with nothing in front back still leaves";
}

TEST(Language, ConfirmSwitchesKeepsAndConfirmOfNothingStoresNothing) {
  test::GameHarness h;
  OpenOptions(h);
  TapWidget(h, Options(h).uiLanguageBtn);
  Wait(h, 0.5);
  UISelectLanguage& chooser = *h.ctrl().uiSelectLanguage;
  // Clears the choice directly, because opening the chooser may have preselected a language.
  // Confirming must then return false and leave the stored text empty.
  chooser.currentLanguage.clear();  // nothing picked
  EXPECT_FALSE(chooser.OnConfirmBtn());
  EXPECT_EQ(h.app().store().GetString("language"), "");
  Wait(h, 0.7);
  TapWidget(h, Options(h).uiLanguageBtn);
  Wait(h, 0.5);
  // Found by name and not by position, so the order of the list may change. The assertion below
  // stops the test before a null item is tapped.
  UILanguageItem* german = nullptr;
  for (UILanguageItem* item : chooser.itemList)
    if (item->countryName == "German") german = item;
  ASSERT_NE(german, nullptr);
  TapWidget(h, german->gameObject);
  // Picking the item and confirming are separate steps. The language, the stored text and the flag
  // in the options are checked after both.
  TapWidget(h, chooser.uiConfirmBtn->gameObject);
  Wait(h, 0.7);
  EXPECT_EQ(ui::Localization::Main().Language(), "German");
  EXPECT_EQ(h.app().store().GetString("language", ""), "German");
  EXPECT_EQ(Options(h).uiLanguageSprite->spriteName(), "Flag_German");
}

// One start of the game: the stored choice, the language the device reports and the language that
// must then be in use. An empty stored text means that no choice was made.
struct DeviceCase {
  const char* stored;
  const char* device;
  const char* shown;
};

class StartLanguage : public ::testing::TestWithParam<DeviceCase> {};

// A stored language wins if the table knows it, so "Russian" beats a Korean device. "Klingon" is
// unknown and gives way to the device's Japanese. With nothing stored and a device set to
// "Swahili", which is unknown too, English is left.
TEST_P(StartLanguage, FollowsStoredChoiceThenDeviceThenEnglish) {
  test::GameOptions o;
  // Looks at the first character, so an empty text adds no key at all and the game starts as it
  // would on a new device.
  if (*GetParam().stored) o.textSettings["language"] = GetParam().stored;
  o.deviceLanguage = GetParam().device;
  test::GameHarness h(o);
  EXPECT_EQ(ui::Localization::Main().Language(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Start, StartLanguage,
                         ::testing::Values(DeviceCase{"", "Korean", "Korean"}, DeviceCase{"", "Chinese", "ChineseTraditional"},
                                           DeviceCase{"", "Swahili", "English"}, DeviceCase{"Russian", "Korean", "Russian"},
                                           DeviceCase{"Klingon", "Japanese", "Japanese"}));

TEST(Options, StoredSettingsOutOfRangeShowTheDefaults) {
  test::GameOptions o;
  // Each number lies outside its range and falls back by itself: level 7 shows as 1, style 12 as
  // style 0 with the sprite "Card-Style-01", and sound 5 as switched on.
  o.intSettings = {{"cardDiff_kd", 7}, {"style_kd", 12}, {"sound", 5}};
  o.textSettings = {{"backdrop_kd", "BG99"}, {"cardback_kd", "Card-Back-BG-99"}, {"language", ""}};
  test::GameHarness h(o);
  OpenOptions(h);
  EXPECT_EQ(Options(h).diffLevel->text(), "1");
  EXPECT_TRUE(Options(h).uiSound->value());
  EXPECT_EQ(Options(h).uiCardFrontSprite->spriteName(), "Card-Style-01");
  EXPECT_EQ(Options(h).uiCardBackSprite->spriteName(), "Card-Back-BG-01");
  EXPECT_EQ(Options(h).uiBackdropTexture->path(), "Textures/UI/BG/BG01");
  EXPECT_EQ(ui::Localization::Main().Language(), "English");
  // The table has to use the fallback as well, not just the previews in the options.
  for (CardBase_kd* c : h.ctrl().deck) EXPECT_EQ(c->style, 0);
  EXPECT_EQ(h.ctrl().uiBackgroud->path(), "Textures/UI/BG/BG01");
}

TEST(Feedback, LinkEncodesEveryDeviceText) {
  const std::string link = UIOption_kd::FeedbackLink("help@example.com", "1.0.0", "Pixel & Co #7?", "Ünï 100% v2");
  // Searching backwards from position 0 can match at the very start alone, so this tests for a
  // prefix.
  EXPECT_EQ(link.rfind("mailto:help@example.com?subject=", 0), 0u);
  const std::string subject = link.substr(std::string("mailto:help@example.com?subject=").size());
  // Guards the subtraction below: sizes are unsigned, and a text shorter than six characters would
  // wrap round to a huge position.
  ASSERT_GE(subject.size(), 6u);
  EXPECT_EQ(subject.substr(subject.size() - 6), "&body=");
  const std::string encoded = subject.substr(0, subject.size() - 6);
  // The six characters of "&body=" are cut off first, since their own "&" and "=" are real
  // separators. In what is left, a raw "&", "#" or "?" from the device name would break the link
  // apart.
  EXPECT_EQ(encoded.find_first_of("&#? +"), std::string::npos) << encoded;
  EXPECT_NE(encoded.find("%20"), std::string::npos);
  EXPECT_NE(encoded.find("%25"), std::string::npos);
  // "Ü" is U+00DC, which is the two bytes C3 9C in UTF-8, and each byte gets its own percent code.
  // The "%25" above is the percent sign of "100%".
  EXPECT_NE(encoded.find("%C3%9C"), std::string::npos) << "non-ASCII as UTF-8 bytes";
}

}  // namespace
