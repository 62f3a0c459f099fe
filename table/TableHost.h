// The table as a whole, as the piles see it: the pile lists, and the questions and reports that
// go beyond one pile. The game's controller is one (it fills the lists and answers the hooks),
// so nothing in table/ needs to know the controller.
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
// scorer the history keeps its moves unscored.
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

  // --- the piles (filled from the scene) ---
  CardDraw_kd* cardDraw = nullptr;  // the waste
  CardDeck_kd* cardDeck = nullptr;  // the stock
  std::vector<CardDeposit_kd*> cardDepositList;  // the four free cells
  std::vector<CardSite_kd*> cardSiteList;        // the four foundations
  std::vector<CardAnchor_kd*> cardAnchorList;    // columns in deal order (pile indices 10..17)
  std::vector<CardSlot_kd*> allCardSlot;         // all 18 piles: allCardSlot[i]->anchorIndex == i

  // --- what goes beyond one pile; a bare table (no game around it) takes every touch and
  // --- answers no report ---
  // The input gate of every touch.
  virtual bool Clickable() const { return true; }
  // A card was tapped or picked up (before the gate is asked).
  virtual void OnCardTouched() {}
  // A move was made: with `mayWin` the win test runs first, then the auto-complete offer is
  // looked at again (a stock draw or an undo cannot win, so only the offer).
  virtual void AfterMove(bool /*mayWin*/) {}
  // A column, free cell or foundation was laid out: which column cards may be picked up is
  // marked again.
  virtual void AfterLayout() {}

  // Takes every drag in progress out of the player's hand: the held cards stop following the
  // finger and fly back to their pile (with flyHome false, where the table is about to be
  // hidden or dealt anew, they lie there at once). Whatever takes the table away from the
  // player (a deal, a restart, an undo, a win, a pause, a pop-up) calls it first.
  void CancelDrags(bool flyHome = true);
  // Every pile's controller lets go of its group, flying or held, without a word to its owner:
  // the table is about to be laid out anew (a deal, a restart).
  void StopFlights();

 protected:
  TableHost() = default;
  virtual ~TableHost() = default;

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
