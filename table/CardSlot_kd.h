// Base of every pile on the table: its ordered cards, layout, tap and drag handling, the
// refusal shake, undo hand-over and the pile record that saving and restart keep.
#pragma once

#include "table/CardBase_kd.h"
#include "table/MoveCardCtrl_kd.h"
#include "table/Move_kd.h"

#include "engine/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TableHost;

class CardSlot_kd : public eng::Component {
 public:
  // The pile record: the pile's index and its cards bottom first (the stock: top first).
  struct CardSlotData {
    int anchorIndex = 0;
    std::vector<CardBase_kd::CardData> cards;
  };
  using Cards = std::vector<CardBase_kd*>;

  static constexpr float flipCardSpace = 50;    // step below a face-up card
  static constexpr float unflipCardSpace = 20;  // step below a face-down card

  int anchorIndex = 0;
  std::string type = "CardSlot";
  Cards cardStack;
  bool needRefresh = false;
  std::unique_ptr<MoveCardCtrl_kd> moveCtrl;
  int baseDepth = 200;
  TableHost* gameCtrl = nullptr;  // the table as a whole; set by the controller
  std::string placeCardSound = "place_card-wav";
  std::string dropCardSound = "place_card-wav";

  CardSlot_kd();
  ~CardSlot_kd() override;
  void Configure(const eng::Json& data) override;  // {"anchorIndex": 12}
  void Awake() override;
  void Update() override;
  // Runs the kind's Init once; the controller calls it before it relies on a pile's name.
  void EnsureInit();

  // --- the kinds' slots ---
  virtual void Init();
  std::string ToJsonString() const;
  // Rebuilds the pile from a record with cards of `deck`. A record that does not parse, names
  // a card the deck does not hold, repeats a card, or names a card lying on a pile is refused
  // as a whole: the pile stays as it was, the log says why, and the answer is false.
  virtual bool FromJsonString(const std::string& data, const Cards& deck);
  virtual void AddCards(const Cards& cards);
  virtual void Refresh();
  virtual CardBase_kd* GetTopCard() const;
  CardBase_kd* GetLastCard() const;
  virtual void FlipTopCard(bool flip);
  void OnDenySmartMove(const Cards& cards);
  virtual void OnReverseMove(Cards cards, bool flip);
  virtual void ReverseMove(const Move_kd& move);
  virtual void SmartMove(const Cards& cards, CardSlot_kd* source);
  virtual void OnPrepareSmartMove(const Cards& cards, CardSlot_kd* target);
  virtual bool OnTapCard(CardBase_kd* card);
  virtual void OnDragCard(CardBase_kd* card);
  virtual void OnDraging(CardBase_kd* card, eng::Vec3 delta);
  virtual void DropCard(const Cards& cardList);
  virtual bool OnDropCard(CardBase_kd* card);
  // A drag off this pile ends without a drop: the finger lets go of the cards, which fly back
  // (or, with flyHome false, lie at their places at once). False when nothing was dragged.
  bool CancelDrag(bool flyHome = true);
  // Whether any of the cards is still flying onto this pile; a flying card takes no touch.
  bool IsFlying(const Cards& cards) const;
  bool IsOverlap(const CardBase_kd* card) const;
  virtual bool CanDropCard(const CardBase_kd* card) const;
  virtual std::vector<eng::Vec3> GetEmptyPosition(int num) const;
  CardBase_kd* PopTopCard(bool remove);
  Cards PopTapCards(CardBase_kd* card, bool removeCard);
  // The layout moved this pile: kinds that keep positions of their own recompute them.
  virtual void OnPlaced() {}

  // --- plain operations ---
  int Count() const { return static_cast<int>(cardStack.size()); }
  void Clear() { cardStack.clear(); }
  void SetRefresh() { needRefresh = true; }
  void SetGameControl(TableHost* ctrl) { gameCtrl = ctrl; }
  bool EqualTo(const CardSlot_kd* s) const { return s && s->anchorIndex == anchorIndex; }
  // The top num cards in pile order (lowest first), removed; nothing and no change when
  // the pile holds fewer.
  std::optional<Cards> PopCards(int num);
  void ResetCards(const Cards& cards);
  eng::Routine PlayShakingAni(Cards cards);
  bool Contains(const CardBase_kd* card) const;
  // Cards the player is dragging off this pile stay under the finger when the pile is laid out.
  bool IsBeingDragged(const CardBase_kd* card) const;
  // The pile's own place in table units.
  eng::Vec3 Position() const { return gameObject->localPosition; }

  // Parses a pile record; nullopt (with the reason) when it is not one.
  static std::optional<CardSlotData> ParseRecord(const std::string& data, std::string* why);

 protected:
  // Hands a move to the move history, which scores and counts it and keeps it for undo. The
  // answer is the kept record (a drop marks its flip afterwards), or nullptr while the game
  // keeps no history.
  Move_kd* RecordMove(const Move_kd& move);
  // After a player's move: the win test, and the auto-complete offer when it is no win.
  void CheckAfterMove() const;
  // The tap's flight takes 0.2 s; the win test and the offer look at the table after it.
  eng::Routine CheckAfterFlight(float delaySeconds);

 private:
  // The held group flies back onto this pile (a refused drop, a cancelled drag).
  void FlyBack();
  bool initDone_ = false;
};
