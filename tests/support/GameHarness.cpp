// The game scene under test: boot, find cards and piles, arrange tables, play by touch, check the table.
#include "tests/support/GameHarness.h"

#include "game/GameControl_kd.h"
#include "game/Utils.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSlot_kd.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace test {

// Drives the game scene through a TestApp and gives tests its live controller, cards and piles.
// The constructor writes the settings, loads the scene and, if asked, waits for the deal. Tests
// then arrange the table or send pointer input, and frames run through Step, which applies
// CheckTable after each one until a first failure is reported. The controller is reached through a
// static pointer that is read again at each use, so the lookups follow a scene loaded by Reopen.
const char* const kFirstEasyDeal =
    "3-8 2-13 2-8 3-10 0-9 1-6 0-10|1-7 0-2 3-9 2-9 2-11 3-1 1-11|3-13 1-1 3-6 2-6 1-2 0-4 1-10|"
    "2-10 3-5 2-2 0-11 1-9 2-3 1-8|1-5 0-12 3-11 0-8 1-3 0-1|3-7 0-7 1-13 2-4 2-7 1-12|"
    "3-4 1-4 0-3 2-12 0-5 3-2|0-6 0-13 3-12 2-1 3-3 2-5|";

namespace {
// Indexed by rank, which starts at 1, so entry 0 is only a filler: rank 12 with suit 2 is named
// "QS".
const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// Indexed by the suit cast to int. NameOf and Card both depend on this order.
const char kSuits[] = {'D', 'H', 'S', 'C'};
}  // namespace

GameHarness::GameHarness(GameOptions o) {
  TestAppOptions ao;
  ao.width = o.width;
  ao.height = o.height;
  ao.date = o.date;
  ao.hour = o.hour;
  ao.storeFile = o.storeFile;
  ao.makeRender = o.makeRender;
  appOptions_ = ao;
  app_ = std::make_unique<TestApp>(ao);
  app_->engine().device.language = o.deviceLanguage;
  // Settings, seed and first deal are all in place before LoadSceneNow, so the scene already finds
  // them while it loads.
  for (auto& [key, value] : o.intSettings) app_->engine().prefs().SetInt(key, value);
  for (auto& [key, value] : o.textSettings) app_->engine().prefs().SetString(key, value);
  Utils::Seed(o.seed);
  // Each harness is a fresh start of the app: no daily game has been started in it yet
  // (class-wide, so an earlier test's daily game would otherwise carry over).
  GameControl_kd::startType = 0;
  GameControl_kd::SetFirstDeal(o.deal);
  const bool loaded = app_->engine().LoadSceneNow("kongdang");
  EXPECT_TRUE(loaded) << "the game scene did not load";
  EXPECT_NE(GameControl_kd::gameControl, nullptr) << "the game scene has no controller";
  if (o.waitForDeal && loaded) {
    EXPECT_TRUE(WaitDealt()) << "the deal did not finish";
    EXPECT_TRUE(WaitIdle()) << "the table did not settle after the deal";
  }
}

// The first deal is held by the class, not by this harness, so it is reset here lest it carry over
// to a later scene load.
GameHarness::~GameHarness() { GameControl_kd::SetFirstDeal(""); }

// Needs a loaded game scene, as the pointer is not checked here.
GameControl_kd& GameHarness::ctrl() const { return *GameControl_kd::gameControl; }

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    app_->Step();
    // Frames go on after a broken table, but unchecked, so one fault does not fail again on each
    // later frame. The flag is not cleared by Reopen.
    if (reported_) continue;
    std::string why = CheckTable();
    if (!why.empty()) {
      reported_ = true;
      ADD_FAILURE() << "table broken after frame " << app_->engine().time.frameCount << ": " << why;
    }
  }
}

bool GameHarness::Reopen() {
  // The language is set on the engine's device, and Reopen brings a new engine, so it is carried
  // over by hand before the scene loads.
  const auto language = app_->engine().device.language;
  TestApp::Reopen(app_, appOptions_);
  app_->engine().device.language = language;
  if (!app_->engine().LoadSceneNow("kongdang") || !GameControl_kd::gameControl) return false;
  return WaitDealt() && WaitIdle();
}

bool GameHarness::WaitDealt() {
  // An endless deal being graded: the worker runs in real time, so frames alone (which the
  // null renderer makes fast) could run out on a loaded machine before it answers.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ctrl().EndlessGrading() && std::chrono::steady_clock::now() < giveUp) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Grading is tested again here: if the loop above gave up after its 60 seconds, the wait runs
  // out of frames and returns false instead of passing.
  return StepUntil([&] { return !ctrl().EndlessGrading() && !ctrl().gameInit && !ctrl().IsDealing() && !ctrl().autoPlaying; });
}

bool GameHarness::WaitIdle() {
  auto idle = [&] {
    const GameControl_kd& c = ctrl();
    if (c.IsDealing()) return false;
    for (const CardSlot_kd* s : c.allCardSlot) {
      // A pile in normal_move still counts as idle; any other state except none keeps the wait
      // going, as does a layout that is still due.
      if (s->needRefresh || (s->moveCtrl && s->moveCtrl->state != MoveCardCtrl_kd::State::none &&
                             s->moveCtrl->state != MoveCardCtrl_kd::State::normal_move))
        return false;
      if (auto* w = dynamic_cast<const CardDraw_kd*>(s); w && w->stackMove->state != MoveCardCtrl_kd::State::none)
        return false;
    }
    for (const CardBase_kd* card : c.deck)
      if (card->state != CardBase_kd::State::ide || card->tween->enabled) return false;
    return true;
  };
  return StepUntil(idle, 600);
}

std::string GameHarness::NameOf(const CardBase_kd* c) {
  return std::string(kRanks[c->rank]) + kSuits[static_cast<int>(c->suit)];
}

// The last character is the suit, in either case; the rest is the rank and must match exactly. So
// "10s" and "Ts" find the ten of spades, while "qs" fails the test. A name under two characters
// returns null without a failure.
CardBase_kd* GameHarness::Card(const std::string& name) const {
  if (name.size() < 2) return nullptr;
  const char s = static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
  std::string r = name.substr(0, name.size() - 1);
  if (r == "T") r = "10";
  for (CardBase_kd* c : ctrl().deck)
    if (kSuits[static_cast<int>(c->suit)] == s && kRanks[c->rank] == r) return c;
  ADD_FAILURE() << "no card " << name;
  return nullptr;
}

// A bad index throws from at(); a negative one becomes a huge size_t and throws too.
CardSlot_kd* GameHarness::Pile(int index) const { return ctrl().allCardSlot.at(static_cast<size_t>(index)); }
CardAnchor_kd* GameHarness::Column(int position) const { return ctrl().cardAnchorList.at(static_cast<size_t>(position)); }

std::string GameHarness::Names(const CardSlot_kd* pile) const {
  std::string out;
  for (const CardBase_kd* c : pile->cardStack) out += (out.empty() ? "" : " ") + NameOf(c);
  return out;
}

// Empties all piles, then fills them through their own FromJsonString, so the cards are placed by
// the game's code and not by hand.
void GameHarness::Arrange(const std::map<int, std::string>& piles) {
  GameControl_kd& c = ctrl();
  for (CardSlot_kd* s : c.allCardSlot) s->Clear();
  c.ResetCardsState();
  std::vector<const CardBase_kd*> used;
  // Builds the text a pile loads from. Pile 3 with "8D KC" gives anchorIndex 3 and the cards suit
  // 0 rank 8, then suit 3 rank 13, bottom first.
  auto record = [&](int index, const std::vector<const CardBase_kd*>& cards) {
    std::ostringstream j;
    j << "{\"anchorIndex\":" << index << ",\"cards\":[";
    for (size_t i = 0; i < cards.size(); ++i)
      j << (i ? "," : "") << "{\"suit\":" << static_cast<int>(cards[i]->suit) << ",\"rank\":" << cards[i]->rank
        << ",\"flip\":true}";
    j << "]}";
    return j.str();
  };
  for (auto& [index, names] : piles) {
    std::vector<const CardBase_kd*> cards;
    std::istringstream in(names);
    for (std::string n; in >> n;)
      if (const CardBase_kd* card = Card(n)) cards.push_back(card);
    used.insert(used.end(), cards.begin(), cards.end());
    EXPECT_TRUE(Pile(index)->FromJsonString(record(index, cards), c.deck)) << "arranging pile " << index;
  }
  std::vector<const CardBase_kd*> rest;
  for (const CardBase_kd* card : c.deck)
    if (std::find(used.begin(), used.end(), card) == used.end()) rest.push_back(card);
  // The cards left over must go somewhere, since CheckTable, run by the Step below, wants each of
  // the 52 on exactly one pile.
  EXPECT_TRUE(c.cardDeck->FromJsonString(record(c.cardDeck->anchorIndex, rest), c.deck));
  for (CardSlot_kd* s : c.allCardSlot) s->SetRefresh();
  Step();
  EXPECT_TRUE(WaitIdle());
}

// Goes from table units through the container's world matrix to root units, then to pixels. The z
// value is not used.
eng::Vec2 GameHarness::ScreenOf(eng::Vec3 u) const {
  const eng::GameObject* container = ctrl().uiCardsContainerGo;
  eng::Vec2 w = container->WorldMatrix().Apply({u.x, u.y});
  return ui::UIRoot::Active()->RootToScreen(w);
}

eng::Vec2 GameHarness::TouchPoint(const CardBase_kd* card) const {
  // The upper part of a card stays visible under the cards lying on it (they step 50 lower).
  eng::Vec3 p = card->GetPosition();
  return ScreenOf({p.x, p.y + 30, p.z});
}

// Press and release each get a frame of their own. The point is taken once, so the release lands
// on the same spot even if the card has moved meanwhile.
void GameHarness::Tap(const CardBase_kd* card) {
  const eng::Vec2 at = TouchPoint(card);
  app_->PointerDown(at);
  Step();
  app_->PointerUp(at);
  Step();
}

void GameHarness::Drag(const CardBase_kd* card, const CardSlot_kd* target, eng::Vec2 offset, int steps) {
  const CardBase_kd* top = target->GetTopCard();
  const eng::Vec3 ref = top ? top->GetPosition() : target->Position();
  const eng::Vec3 from = card->GetPosition();
  // The distance from the card to the reference plus offset. A card at (100, -200), a top card at
  // (300, -50) and offset (0, -50) give a move of (200, 100).
  DragBy(card, {ref.x + offset.x - from.x, ref.y + offset.y - from.y}, steps);
}

void GameHarness::DragBy(const CardBase_kd* card, eng::Vec2 delta, int steps) {
  const eng::Vec2 from = TouchPoint(card);
  // TouchPoint holds the card 30 units above its position, so the end point gets the same 30;
  // otherwise the card would travel 30 units short of delta in y.
  const eng::Vec2 to = ScreenOf({card->GetPosition().x + delta.x, card->GetPosition().y + 30 + delta.y, 0});
  app_->PointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to exactly 1, so the last move already reaches the end point before the
    // release there.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    app_->PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Step();
  }
  app_->PointerUp(to);
  Step();
}

std::vector<std::string> GameHarness::Sounds() const {
  std::vector<std::string> out;
  for (const std::string& path : app_->audio().played) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && name.ends_with(".wav")) name.resize(name.size() - 4);
    out.push_back(name);
  }
  return out;
}

int GameHarness::SoundCount(const std::string& name) const {
  auto s = Sounds();
  return static_cast<int>(std::count(s.begin(), s.end(), name));
}

std::string GameHarness::CheckTable() const {
  const GameControl_kd* c = GameControl_kd::gameControl;
  if (!c) return "no controller";
  if (c->gameInit) return {};  // no game on the table yet
  if (c->deck.size() != 52) return "the deck holds " + std::to_string(c->deck.size()) + " cards";
  if (c->allCardSlot.size() != 18) return "the table has " + std::to_string(c->allCardSlot.size()) + " piles";
  std::map<const CardBase_kd*, int> seen;
  for (const CardSlot_kd* s : c->allCardSlot)
    for (const CardBase_kd* card : s->cardStack) {
      ++seen[card];
      if (card->slot != s)
        return NameOf(card) + " lies on " + s->type + " but names " + (card->slot ? card->slot->type : "no pile");
    }
  // A card in the dealer's hand counts as lying in one place, so a card both in the hand and on a
  // pile comes to 2 and is reported.
  for (const CardBase_kd* card : c->DealingHand()) ++seen[card];
  // Goes through the deck and not through the counts, because a card that lies nowhere has no
  // entry there.
  for (const CardBase_kd* card : c->deck) {
    const int n = seen.count(card) ? seen[card] : 0;
    if (n != 1) return NameOf(card) + (n == 0 ? " lies on no pile" : " lies on " + std::to_string(n) + " piles");
  }
  return {};
}

}  // namespace test
