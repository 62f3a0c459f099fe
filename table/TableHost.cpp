// The table-wide operations the piles offer the game: ending every drag or flight at once.
#include "table/TableHost.h"

#include "table/CardSlot_kd.h"

void TableHost::CancelDrags(bool flyHome) {
  for (CardSlot_kd* s : allCardSlot)
    if (s) s->CancelDrag(flyHome);
}

void TableHost::StopFlights() {
  for (CardSlot_kd* s : allCardSlot)
    if (s && s->moveCtrl) s->moveCtrl->Clear();
}
