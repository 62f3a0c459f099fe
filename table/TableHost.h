// What the piles ask of the table as a whole, and how they report back: the game's controller
// answers it, so nothing in table/ needs to know the controller.
#pragma once

#include "engine/Engine.h"

#include <vector>

class CardAnchor_kd;
class CardDeck_kd;
class CardDeposit_kd;
class CardDraw_kd;
class CardSite_kd;
class CardSlot_kd;

// The scoring of recorded moves. The running score fills the hook while it lives; with no
// scorer the history still keeps and counts nothing but the moves themselves.
class MoveScorer {
 public:
  virtual ~MoveScorer() = default;
  // Score values of moves; each returns the value the move records.
  virtual int Move2Site() = 0;
  virtual int MoveOutSite() = 0;
  virtual int FlipCard() = 0;
  virtual int DrawCard() = 0;
  // A move or an undo was made.
  virtual void AddMoves() = 0;
};

class TableHost {
 public:
  // The running game's table; set by the controller when it is created, cleared when it goes.
  // Both hooks belong to one engine run (tests start many).
  static TableHost* Current() { return SameRun() ? current_ : nullptr; }
  static void SetCurrent(TableHost* host) { Hook(current_, host); }
  // The scoring of recorded moves, filled by the running score.
  static MoveScorer* Scorer() { return SameRun() ? scorer_ : nullptr; }
  static void SetScorer(MoveScorer* scorer) { Hook(scorer_, scorer); }

  // The piles: all 18 by index (AllSlots()[i]->anchorIndex == i), and each kind in table order.
  virtual const std::vector<CardSlot_kd*>& AllSlots() const = 0;
  virtual const std::vector<CardAnchor_kd*>& Columns() const = 0;
  virtual const std::vector<CardSite_kd*>& Foundations() const = 0;
  virtual const std::vector<CardDeposit_kd*>& FreeCells() const = 0;
  virtual CardDeck_kd* Stock() const = 0;
  virtual CardDraw_kd* Waste() const = 0;

  // The input gate of every touch: false after a win and while the program moves cards.
  virtual bool Clickable() const = 0;
  // A card was tapped or picked up (before the gate is asked).
  virtual void OnCardTouched() = 0;
  // A move was made: with `mayWin` the win test runs first, then the auto-complete offer is
  // looked at again (a stock draw or an undo cannot win, so only the offer).
  virtual void AfterMove(bool mayWin) = 0;
  // A column, free cell or foundation was laid out: which column cards may be picked up is
  // marked again.
  virtual void AfterLayout() = 0;

 protected:
  ~TableHost() = default;

 private:
  static bool SameRun() { return generation_ == eng::Engine::Generation(); }
  template <class T>
  static void Hook(T*& slot, T* value) {
    if (!SameRun()) current_ = nullptr, scorer_ = nullptr, generation_ = eng::Engine::Generation();
    slot = value;
  }
  static inline TableHost* current_ = nullptr;
  static inline MoveScorer* scorer_ = nullptr;
  static inline int generation_ = -1;
};
