// The pile base: layout, taps, drags and drops, refusals, undo hand-over and pile records.
#include "table/CardSlot_kd.h"

#include "services/SoundManager.h"
#include "table/MoveHistory_kd.h"
#include "table/MoveRule_kd.h"
#include "table/TableHost.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

// Holds one pile's cards in order in cardStack and turns taps, drags, drops and undo into
// transfers between piles. A tap or drop takes the touched card with everything after it, asks
// MoveRule_kd for a target, lets the target take the cards, then removes them here and records the
// move. moveCtrl carries drags and flights; when a flight lands, its callback sets needRefresh and
// the next Update lays the pile out. EnsureInit has to run before touches and flights, because
// Init creates moveCtrl. Moves name piles by anchorIndex, which undo uses as an index into
// gameCtrl->allCardSlot.
CardSlot_kd::CardSlot_kd() { cardStack.reserve(52); }
CardSlot_kd::~CardSlot_kd() = default;

void CardSlot_kd::Configure(const eng::Json& data) { anchorIndex = eng::FieldOr(data, "anchorIndex", anchorIndex); }

void CardSlot_kd::Awake() { EnsureInit(); }

void CardSlot_kd::EnsureInit() {
  if (initDone_) return;
  // Set before Init runs, so a nested call returns at once instead of building a second moveCtrl.
  initDone_ = true;
  Init();
}

void CardSlot_kd::Init() {
  type = "CardSlot";
  placeCardSound = "place_card-wav";
  dropCardSound = "place_card-wav";
  moveCtrl = std::make_unique<MoveCardCtrl_kd>(this);
}

void CardSlot_kd::Update() {
  if (needRefresh) {
    // Cleared before Refresh, so a request made during the layout survives to the next frame.
    needRefresh = false;
    Refresh();
  }
  // Runs after the layout check: a flight that lands here asks for a refresh that the next Update
  // carries out.
  if (moveCtrl) moveCtrl->OnUpdate();
}

// --- records ---------------------------------------------------------------------------

std::string CardSlot_kd::ToJsonString() const {
  eng::Json cards = eng::Json::array();
  for (const CardBase_kd* c : cardStack) {
    const CardBase_kd::CardData d = c->ToCardData();
    cards.push_back(eng::Json{{"suit", d.suit}, {"rank", d.rank}, {"flip", d.flip}});
  }
  eng::Json j;
  j["anchorIndex"] = anchorIndex;
  j["cards"] = std::move(cards);
  return j.dump();
}

// Stops at the first bad entry and returns no partial list. A missing anchorIndex reads as 0; a
// missing flip means face down, while a flip of another type is refused.
std::optional<CardSlot_kd::CardSlotData> CardSlot_kd::ParseRecord(const std::string& data, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<CardSlotData> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  auto j = eng::ParseJson(data);
  if (!j || !j->is_object()) return fail("not a pile record");
  CardSlotData out;
  out.anchorIndex = eng::FieldOr(*j, "anchorIndex", 0);
  auto it = j->find("cards");
  if (it == j->end() || !it->is_array()) return fail("no list of cards");
  for (const eng::Json& cj : *it) {
    if (!cj.is_object()) return fail("a card entry is not a record");
    auto s = cj.find("suit"), r = cj.find("rank"), f = cj.find("flip");
    if (s == cj.end() || !s->is_number_integer() || r == cj.end() || !r->is_number_integer())
      return fail("a card without a whole-number suit and rank");
    if (f != cj.end() && !f->is_boolean()) return fail("a card whose flip is not true or false");
    CardBase_kd::CardData d;
    d.suit = s->get<int>();
    d.rank = r->get<int>();
    d.flip = f != cj.end() && f->get<bool>();
    if (d.suit < 0 || d.suit > 3 || d.rank < 1 || d.rank > 13)
      return fail("no such card: suit " + std::to_string(d.suit) + ", rank " + std::to_string(d.rank));
    out.cards.push_back(d);
  }
  return out;
}

// Works in two passes: first it finds every card and checks it, then it flips and adds them, so a
// refusal changes nothing. An empty `why` marks success. AddCards appends, so cards already here
// stay below the new ones.
bool CardSlot_kd::FromJsonString(const std::string& data, const Cards& deck) {
  std::string why;
  auto record = ParseRecord(data, &why);
  Cards found;
  if (record) {
    for (const CardBase_kd::CardData& d : record->cards) {
      CardBase_kd* card = nullptr;
      for (CardBase_kd* c : deck)
        if (static_cast<int>(c->suit) == d.suit && c->rank == d.rank) {
          card = c;
          break;
        }
      if (!card) {
        why = "the deck holds no " + std::to_string(d.rank) + " of suit " + std::to_string(d.suit);
        break;
      }
      if (std::find(found.begin(), found.end(), card) != found.end()) {
        why = "the record names " + card->ToString() + " twice";
        break;
      }
      // Clear empties a pile without resetting its cards' slot, so the pointer alone proves
      // nothing; the pile must also contain the card.
      if (card->slot && card->slot->Contains(card)) {
        why = card->ToString() + " already lies on " + card->slot->type;
        break;
      }
      found.push_back(card);
    }
    if (why.empty()) {
      for (size_t i = 0; i < found.size(); ++i) found[i]->Flip(record->cards[i].flip, false);
      AddCards(found);
      needRefresh = true;
      return true;
    }
  }
  eng::Log::Error("pile record refused for " + type + ": " + why);
  return false;
}

// --- cards -------------------------------------------------------------------------------

void CardSlot_kd::AddCards(const Cards& cards) {
  for (CardBase_kd* c : cards) {
    cardStack.push_back(c);
    c->SetSlot(this);
  }
}

// Stacks all cards on one spot, with depth alone showing the order: with baseDepth 200 the third
// card gets 202.
void CardSlot_kd::Refresh() {
  const eng::Vec3 pos = Position();
  for (size_t i = 0; i < cardStack.size(); ++i) {
    CardBase_kd* c = cardStack[i];
    c->SetPosition(pos);
    c->state = CardBase_kd::State::ide;
    c->SetDepth(baseDepth + static_cast<int>(i));
  }
}

CardBase_kd* CardSlot_kd::GetTopCard() const { return cardStack.empty() ? nullptr : cardStack.back(); }
// The front of cardStack, so the opposite end from GetTopCard.
CardBase_kd* CardSlot_kd::GetLastCard() const { return cardStack.empty() ? nullptr : cardStack.front(); }
void CardSlot_kd::FlipTopCard(bool) {}
bool CardSlot_kd::CanDropCard(const CardBase_kd*) const { return false; }

bool CardSlot_kd::Contains(const CardBase_kd* card) const {
  return std::find(cardStack.begin(), cardStack.end(), card) != cardStack.end();
}

// Each card already here pushes the first free place down by its own step. Two face-down cards and
// one face-up give 20 + 20 + 50 = 90, so the first new card lands 90 below the pile's position and
// the next at 140.
std::vector<eng::Vec3> CardSlot_kd::GetEmptyPosition(int num) const {
  std::vector<eng::Vec3> out;
  eng::Vec3 p = Position();
  for (const CardBase_kd* c : cardStack) p.y -= c->flip ? flipCardSpace : unflipCardSpace;
  for (int i = 0; i < num; ++i) {
    out.push_back(p);
    p.y -= flipCardSpace;
  }
  return out;
}

// Measures against the top card, or the pile's own place when it is empty. Both limits are
// exclusive: 59 across and 109 down overlaps, 60 across does not.
bool CardSlot_kd::IsOverlap(const CardBase_kd* card) const {
  const CardBase_kd* top = GetTopCard();
  const eng::Vec3 ref = top ? top->GetPosition() : Position();
  const eng::Vec3 at = card->GetPosition();
  return std::abs(at.x - ref.x) < 60 && std::abs(at.y - ref.y) < 110;
}

CardBase_kd* CardSlot_kd::PopTopCard(bool remove) {
  CardBase_kd* top = GetTopCard();
  // Searched for rather than popped off the back, because GetTopCard is virtual and a kind may
  // answer with another card.
  if (top && remove) cardStack.erase(std::find(cardStack.begin(), cardStack.end(), top));
  return top;
}

// With removeCard false this only copies the run from `card` upwards; taps and drags use it so,
// and the cards stay on the pile until a target has taken them.
CardSlot_kd::Cards CardSlot_kd::PopTapCards(CardBase_kd* card, bool removeCard) {
  auto it = std::find(cardStack.begin(), cardStack.end(), card);
  if (it == cardStack.end()) return {};
  Cards out(it, cardStack.end());
  if (removeCard) cardStack.erase(it, cardStack.end());
  return out;
}

// Asking for 0 cards gives an empty list, which is not the nullopt of a failure.
std::optional<CardSlot_kd::Cards> CardSlot_kd::PopCards(int num) {
  if (num < 0 || Count() < num) return std::nullopt;
  Cards out(cardStack.end() - num, cardStack.end());
  cardStack.erase(cardStack.end() - num, cardStack.end());
  return out;
}

void CardSlot_kd::ResetCards(const Cards& cards) {
  for (CardBase_kd* c : cards) c->StopShaking();
}

// The state test is needed beside Holds: a completed drop sets the state to none but leaves the
// old group in cardList.
bool CardSlot_kd::IsBeingDragged(const CardBase_kd* card) const {
  return moveCtrl && moveCtrl->state == MoveCardCtrl_kd::State::normal_move && moveCtrl->Holds(card);
}

// --- moves -------------------------------------------------------------------------------

Move_kd* CardSlot_kd::RecordMove(const Move_kd& move) {
  MoveHistory_kd* history = MoveHistory_kd::Instance();
  return history ? &history->Add(move) : nullptr;
}

void CardSlot_kd::CheckAfterMove() const {
  if (gameCtrl) gameCtrl->AfterMove(true);
}

eng::Routine CardSlot_kd::CheckAfterFlight(float delaySeconds) {
  co_await eng::WaitForSeconds{delaySeconds};
  CheckAfterMove();
}

// The flight is set up before AddCards because it aims at GetEmptyPosition; with the cards already
// added, they would be counted as lying there and aim too low.
void CardSlot_kd::SmartMove(const Cards& cards, CardSlot_kd*) {
  moveCtrl->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([this](MoveCardCtrl_kd::State) { needRefresh = true; }));
  AddCards(cards);
}

bool CardSlot_kd::IsFlying(const Cards& cards) const {
  return std::any_of(cards.begin(), cards.end(), [](const CardBase_kd* c) { return c->IsFlying(); });
}

bool CardSlot_kd::OnTapCard(CardBase_kd* card) {
  if (!card->flip) return false;
  Cards cards = PopTapCards(card, false);
  // A card still in flight belongs to this pile already but is not where the finger is.
  if (IsFlying(cards)) return false;
  ResetCards(cards);
  if (cards.empty()) return false;
  CardSlot_kd* target = nullptr;
  MoveRule_kd* rule = MoveRule_kd::Instance();
  if (rule && rule->SmartMove(std::to_string(anchorIndex), cards, this, target)) {
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->SetDepth(1000 + static_cast<int>(i));
    OnPrepareSmartMove(cards, target);
    SoundManager::Play(placeCardSound);
  } else {
    OnDenySmartMove(cards);
  }
  // Started after a refusal too, so the check follows each tap that gets this far.
  StartRoutine(CheckAfterFlight(0.5f));
  return false;
}

// The target takes the cards first, so for a moment both piles list them. PopCards then removes
// them by count, which works because a tapped group is the end of cardStack.
void CardSlot_kd::OnPrepareSmartMove(const Cards& cards, CardSlot_kd* target) {
  target->SmartMove(cards, this);
  PopCards(static_cast<int>(cards.size()));
  bool flipped = false;
  if (CardBase_kd* top = GetTopCard(); top && !top->flip) {
    FlipTopCard(true);
    flipped = true;
  }
  RecordMove(Move_kd::CreateMove(anchorIndex, target->anchorIndex, static_cast<int>(cards.size()), flipped, 0, false));
  // The card this uncovered is the player's at once, not when the flight lands.
  if (gameCtrl) gameCtrl->AfterLayout();
}

void CardSlot_kd::OnDenySmartMove(const Cards& cards) {
  SoundManager::Play("card_error-wav");
  StartRoutine(PlayShakingAni(cards));
}

// Takes the cards by value: a coroutine outlives its caller's list once it suspends.
eng::Routine CardSlot_kd::PlayShakingAni(Cards cards) {
  for (CardBase_kd* c : cards) c->ShakeCard();
  co_await eng::WaitFrame{};
}

void CardSlot_kd::OnDragCard(CardBase_kd* card) {
  if (!card->clickable || (card->state != CardBase_kd::State::ide && card->state != CardBase_kd::State::shake)) return;
  Cards cards = PopTapCards(card, false);
  if (IsFlying(cards)) return;
  ResetCards(cards);
  if (cards.empty()) return;
  moveCtrl->Set(cards);
  // Has to follow Set, which clears the controller and puts its state back to none.
  moveCtrl->SetState(MoveCardCtrl_kd::State::normal_move);
  card->state = CardBase_kd::State::drag;
}

void CardSlot_kd::OnDraging(CardBase_kd*, eng::Vec3 delta) { moveCtrl->Move(delta); }

void CardSlot_kd::DropCard(const Cards& cardList) {
  AddCards(cardList);
  needRefresh = true;
}

bool CardSlot_kd::OnDropCard(CardBase_kd*) {
  for (CardBase_kd* c : moveCtrl->cardList) c->state = CardBase_kd::State::ide;
  const Cards group = moveCtrl->cardList;
  CardSlot_kd* target = nullptr;
  MoveRule_kd* rule = MoveRule_kd::Instance();
  // Asked before DropCard, because Release reads the source from the first card's slot and
  // AddCards changes that slot.
  if (rule && rule->Release(group, target)) {
    target->DropCard(group);
    PopCards(moveCtrl->Count());
    SoundManager::Play(dropCardSound);
    // The pointer leads into the history's vector and may dangle after the next Add, so it is used
    // at once and not kept.
    Move_kd* recorded =
        RecordMove(Move_kd::CreateMove(anchorIndex, target->anchorIndex, static_cast<int>(group.size()), false, 0, false));
    if (CardBase_kd* top = GetTopCard(); top && !top->flip) {
      FlipTopCard(true);
      if (recorded) recorded->flip = true;
    }
    moveCtrl->SetState(MoveCardCtrl_kd::State::none);
    CheckAfterMove();
    return true;
  }
  FlyBack();
  return false;
}

void CardSlot_kd::FlyBack() {
  moveCtrl->ReverseMove(Callback<MoveCardCtrl_kd::State>([this](MoveCardCtrl_kd::State) { needRefresh = true; }));
}

bool CardSlot_kd::CancelDrag(bool flyHome) {
  if (!moveCtrl || moveCtrl->state != MoveCardCtrl_kd::State::normal_move) return false;
  // Idle again, the cards no longer hear the finger that still holds them.
  for (CardBase_kd* c : moveCtrl->cardList) c->state = CardBase_kd::State::ide;
  if (flyHome) {
    FlyBack();
  } else {
    // Cleared before the layout so that IsBeingDragged is already false when Refresh places the
    // cards.
    moveCtrl->Clear();
    Refresh();
  }
  return true;
}

// Runs on the pile that received the move and checks the source index before it takes cards, so a
// bad index changes nothing. PopCards gives nullopt if fewer than move.count cards lie here.
void CardSlot_kd::ReverseMove(const Move_kd& move) {
  if (!gameCtrl || move.from < 0 || move.from >= static_cast<int>(gameCtrl->allCardSlot.size())) return;
  auto cards = PopCards(move.count);
  if (!cards) return;
  // Turns the group over in order: cards popped as A, B, C go back as C, B, A.
  if (move.reverse) std::reverse(cards->begin(), cards->end());
  gameCtrl->allCardSlot[move.from]->OnReverseMove(std::move(*cards), move.flip);
  // What the undo uncovered here is the player's at once.
  gameCtrl->AfterLayout();
}

void CardSlot_kd::OnReverseMove(Cards cards, bool flip) {
  // Done before the cards return, while the card to turn back is still on top. Its facing also
  // sets where the flight lands: 20 below a face-down card, 50 below a face-up one.
  if (flip) FlipTopCard(false);
  moveCtrl->SmartMove(cards, Callback<MoveCardCtrl_kd::State>([this](MoveCardCtrl_kd::State) { needRefresh = true; }));
  AddCards(cards);
  if (gameCtrl) gameCtrl->AfterMove(false);
}
