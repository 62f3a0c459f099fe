// Routes the phone's back key to the screen in front, by a fixed table of rows, else leaves the game.
#pragma once

#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

class UIDialog;

// Only the screens with a row take the back key; any other screen in front (a message box, the
// statistics, a chooser without a row) is passed over as if it were not there, and when no row
// matches the key leaves the game (`otherwise`).
//
// Rows are consulted in the order of their `order` number, whatever order they were added in,
// so each screen joins the table when it is created. The rows of the game:
//   ORDER_MESSAGE_BOX  a message box: answered as by its cancel button
//   ORDER_ADS_PANEL  the cross-promotion panel: hidden
//   ORDER_DAILY      the monthly calendar: its OnEscapeKeyDown
//   ORDER_RATE       a rating prompt: closed
//   ORDER_OPTION     the options: its OnEscapeKeyDown (closes an open chooser first)
//   ORDER_STATISTICS the statistics: closed
//   ORDER_GAME_WIN   the win screen: its back-key handler
//   ORDER_GAME_MENU  the game menu: hidden
//
// Put the router on the controller's object: by default it checks the back key itself every
// frame. A controller that checks the key in its own Update sets pollBackKey to false and
// calls OnEscapeKeyDown().
class BackKeyRouter : public eng::Component {
 public:
  static constexpr int ORDER_MESSAGE_BOX = 5;  // a message box in front of any screen
  static constexpr int ORDER_ADS_PANEL = 7;    // the cross-promotion panel
  static constexpr int ORDER_DAILY = 10;
  static constexpr int ORDER_RATE = 15;        // the rating prompts
  static constexpr int ORDER_OPTION = 20;
  static constexpr int ORDER_STATISTICS = 25;  // in front of the win screen that opened it
  static constexpr int ORDER_GAME_WIN = 30;
  static constexpr int ORDER_GAME_MENU = 40;

  struct Row {
    int order;
    std::string name;
    std::function<bool()> showing;  // whether the row's screen is in front
    std::function<void()> onBack;
  };

  bool pollBackKey = true;
  std::function<void()> otherwise;  // no row took the key: save and leave the game

  void Update() override;

  // Adds a row, after the rows of a lower or equal order.
  void AddRow(int order, std::string name, std::function<bool()> showing, std::function<void()> onBack);
  // A dialog's row: taken while it is showing, handled by its OnEscapeKeyDown(). A dialog that
  // has been destroyed no longer takes the key.
  void AddDialog(int order, std::string name, UIDialog* dialog);
  const std::vector<Row>& Rows() const { return rows_; }

  // One back press: the first row whose screen is showing takes it. Returns that row's name,
  // or an empty text when the press went to `otherwise`.
  std::string OnEscapeKeyDown();

 private:
  std::vector<Row> rows_;
};
