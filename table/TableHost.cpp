// The table-wide operations the piles offer the game: ending every drag or flight at once.
#include "table/TableHost.h"

#include "table/CardSlot_kd.h"

void TableHost::CancelDrags() {
  for (CardSlot_kd* s : allCardSlot)
    if (s) s->CancelDrag();
}

void TableHost::StopFlights() {
  for (CardSlot_kd* s : allCardSlot)
    if (s && s->moveCtrl) s->moveCtrl->Clear();
}
