// The controller's life in the scene: binding the table, creating the cards, the first frame
// and every frame.
#include "game/GameControl_kd.h"

#include "services/SettingLooks.h"

#include "game/DealCardsAni_kd.h"
#include "game/Stats_kd.h"
#include "game/Utils.h"
#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSite_kd.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::vector<std::string> NameList(const eng::Json& d, const char* key) {
  std::vector<std::string> out;
  if (auto it = d.find(key); it != d.end() && it->is_array())
    for (const eng::Json& n : *it)
      if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}

template <class T>
T* Bind(const std::string& name, const char* field) {
  if (name.empty()) return nullptr;
  eng::GameObject* o = eng::Engine::Get().FindObject(name);
  T* t = o ? o->GetComponent<T>() : nullptr;
  if (!t) eng::Log::Error(std::string("the game scene lacks ") + field + " \"" + name + "\"");
  return t;
}

eng::GameObject* BindObject(const std::string& name, const char* field) {
  if (name.empty()) return nullptr;
  eng::GameObject* o = eng::Engine::Get().FindObject(name);
  if (!o) eng::Log::Error(std::string("the game scene lacks ") + field + " \"" + name + "\"");
  return o;
}

template <class T>
std::vector<T*> BindList(const std::vector<std::string>& names, const char* field) {
  std::vector<T*> out;
  for (const std::string& n : names)
    if (T* t = Bind<T>(n, field)) out.push_back(t);
  return out;
}

}  // namespace

void GameControl_kd::Configure(const eng::Json& d) {
  names_.cardDraw = eng::FieldOr<std::string>(d, "cardDraw", "");
  names_.cardDeck = eng::FieldOr<std::string>(d, "cardDeck", "");
  names_.dealCardAni = eng::FieldOr<std::string>(d, "dealCardAni", "");
  names_.uiTableGo = eng::FieldOr<std::string>(d, "uiTableGo", "");
  names_.uiBottomGo = eng::FieldOr<std::string>(d, "uiBottomGo", "");
  names_.uiTopGo = eng::FieldOr<std::string>(d, "uiTopGo", "");
  names_.uiCardsContainerGo = eng::FieldOr<std::string>(d, "uiCardsContainerGo", "");
  names_.uiBackgroud = eng::FieldOr<std::string>(d, "uiBackgroud", "");
  names_.cardDepositList = NameList(d, "cardDepositList");
  names_.cardSiteList = NameList(d, "cardSiteList");
  names_.cardAnchorList = NameList(d, "cardAnchorList");
  names_.allCardSlot = NameList(d, "allCardSlot");
}

void GameControl_kd::BindScene() {
  cardDraw = Bind<CardDraw_kd>(names_.cardDraw, "cardDraw");
  cardDeck = Bind<CardDeck_kd>(names_.cardDeck, "cardDeck");
  dealCardAni = Bind<DealCardsAni_kd>(names_.dealCardAni, "dealCardAni");
  if (!dealCardAni) dealCardAni = GetComponent<DealCardsAni_kd>();
  uiTableGo = BindObject(names_.uiTableGo, "uiTableGo");
  uiBottomGo = BindObject(names_.uiBottomGo, "uiBottomGo");
  uiTopGo = BindObject(names_.uiTopGo, "uiTopGo");
  uiCardsContainerGo = BindObject(names_.uiCardsContainerGo, "uiCardsContainerGo");
  uiBackgroud = Bind<ui::UITexture>(names_.uiBackgroud, "uiBackgroud");
  cardDepositList = BindList<CardDeposit_kd>(names_.cardDepositList, "a free cell");
  cardSiteList = BindList<CardSite_kd>(names_.cardSiteList, "a foundation");
  cardAnchorList = BindList<CardAnchor_kd>(names_.cardAnchorList, "a column");
  allCardSlot = BindList<CardSlot_kd>(names_.allCardSlot, "a pile");
  for (CardSlot_kd* s : allCardSlot) s->EnsureInit();
  for (size_t i = 0; i < allCardSlot.size(); ++i)
    if (allCardSlot[i]->anchorIndex != static_cast<int>(i))
      eng::Log::Error("allCardSlot[" + std::to_string(i) + "] has pile index " +
                      std::to_string(allCardSlot[i]->anchorIndex));
}

void GameControl_kd::Awake() {
  eng::Time().targetFrameRate = 300;
  gameControl = this;
  TableHost::SetCurrent(this);
  // The running score fills the move history's scorer hook from its creation.
  Stats_kd::Instance();
  gameInit = true;
  showRateFinish = false;
  BindScene();
  // 3. The piles' back-references; a column's capacity is what the random deal gives it.
  if (cardDraw) cardDraw->SetGameControl(this);
  if (cardDeck) cardDeck->SetGameControl(this);
  for (CardDeposit_kd* c : cardDepositList) c->SetGameControl(this);
  for (CardSite_kd* s : cardSiteList) s->SetGameControl(this);
  for (size_t p = 0; p < cardAnchorList.size(); ++p) {
    cardAnchorList[p]->SetGameControl(this);
    cardAnchorList[p]->capacity = static_cast<int>(p) + 1;
  }
  // 4. The 52 cards, created once for the whole scene.
  GameSetting_kd* settings = GameSetting_kd::Instance();
  const std::string cardback = settings ? looks::CardBack(*settings) : "Card-Back-BG-01";
  const int style = settings ? looks::Style(*settings) : 0;
  if (!uiCardsContainerGo) uiCardsContainerGo = gameObject;
  deck.reserve(52);
  dealList_.reserve(52);
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13; ++r) {
      CardBase_kd* card = CardBase_kd::Create(uiCardsContainerGo);
      if (!card) return;
      card->SetCard(static_cast<CardBase_kd::Suit>(s), r, false);
      card->SetCardBack(cardback);
      card->SetStyle(style);
      deck.push_back(card);
    }
  // 5. The backdrop; a picture that cannot be loaded leaves the widget empty.
  if (uiBackgroud) uiBackgroud->SetTexture(looks::kBackdropFolder + "/" + (settings ? looks::Backdrop(*settings) : std::string("BG01")));
  // 6. The interface language.
  SetLanguage();
  // The top bar, the hint frame and note, the auto-complete offer and the desktop keys.
  BindLoopParts();
  // The bottom bar, the win screen and the game menu, and what their buttons ask.
  BindScreens();
  WireScreens();
}

void GameControl_kd::Start() {
  hintTimerRoutine_ = StartRoutine(CheckHintTimer());
  ReportGameOpen();
  ShowCards(false);
  // A game left unfinished last time is taken up again where it was left, else one is dealt;
  // the first start on a new day shows the daily-challenge notice over it.
  if (!ResumeAtStart()) StartNewGame(false, 0);
  const bool dailyNotice = NeedShowDailyNotice();
  if (dailyNotice) ShowDailyNotice(true);
  ReportStartPath(dailyNotice);
  // 6. The bar's daily mark.
  ShowDailyBottomTip();
}

void GameControl_kd::Update() {
  // The back key (Escape) goes to the dialogs' back handling once the dialogs exist.
  if (hintCtrl) hintCtrl->OnUpdate();
  CheckStoreTrouble();
  const eng::InputState& in = eng::Engine::Get().input;
  if (in.pointerDownThisFrame) OnTableTouched();
  WinnableTick();
  EndlessTick();
}

void GameControl_kd::OnDestroy() {
  StopRoutine(replayRoutine_);
  winnableCheck_.reset();  // the worker stops and joins before the table goes
  endlessGrader_.reset();  // the same for the endless deals' grading
  if (gameControl == this) gameControl = nullptr;
  if (TableHost::Current() == this) TableHost::SetCurrent(nullptr);
}
