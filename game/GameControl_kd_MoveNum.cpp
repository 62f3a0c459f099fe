// The movable-run marks: which column cards the player may pick up, and the dimming of the rest.
#include "game/GameControl_kd.h"

#include "services/GameSetting_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeposit_kd.h"

#include <algorithm>

void GameControl_kd::moveNumContrl() {
  // L: the longest group the free space lets a player carry (every empty column counts).
  int L = 1;
  for (const CardDeposit_kd* c : cardDepositList) L += c->Count() == 0;
  for (const CardAnchor_kd* a : cardAnchorList) L += a->Count() == 0;
  for (CardAnchor_kd* a : cardAnchorList) {
    const auto& cards = a->cardStack;
    const int n = static_cast<int>(cards.size());
    // s: the lowest card of the ordered run on top of the column.
    int s = 0;
    for (int k = 0; k + 1 < n; ++k)
      if (!CardAnchor_kd::Continues(cards[k], cards[k + 1])) s = k + 1;
    const int first = std::max(s, n - L);
    for (int i = 0; i < n; ++i) {
      CardBase_kd* c = cards[i];
      if (i >= first) {
        c->clickable = true;
        c->SetCardMask(false);
      } else {
        c->clickable = false;
        GameSetting_kd* settings = GameSetting_kd::Instance();
        c->SetCardMask(settings && settings->moveable == 1);
      }
    }
  }
}
