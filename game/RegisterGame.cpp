// The game's component types that scene and template data may name.
#include "game/RegisterGame.h"

#include "game/DealCardsAni_kd.h"
#include "game/GameControl_kd.h"
#include "game/TableLayout_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardBase_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardShake.h"
#include "table/CardSite_kd.h"

#include "engine/Resources.h"

void RegisterGameComponents() {
  using eng::ComponentRegistry;
  // The table.
  ComponentRegistry::Register<CardBase_kd>("CardBase_kd");
  ComponentRegistry::Register<CardShake>("CardShake");
  ComponentRegistry::Register<CardAnchor_kd>("CardAnchor_kd");
  ComponentRegistry::Register<CardDeposit_kd>("CardDeposit_kd");
  ComponentRegistry::Register<CardSite_kd>("CardSite_kd");
  ComponentRegistry::Register<CardDeck_kd>("CardDeck_kd");
  ComponentRegistry::Register<CardDraw_kd>("CardDraw_kd");
  // The game flow.
  ComponentRegistry::Register<GameControl_kd>("GameControl_kd");
  ComponentRegistry::Register<DealCardsAni_kd>("DealCardsAni_kd");
  ComponentRegistry::Register<TableLayout_kd>("TableLayout_kd");
}
