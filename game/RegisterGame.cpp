// The game's component types that scene and template data may name.
#include "game/RegisterGame.h"

#include "game/DealCardsAni_kd.h"
#include "game/GameControl_kd.h"
#include "game/TableLayout.h"
#include "game/UIAutoComplete.h"
#include "game/UIHint_kd.h"
#include "game/UITop_kd.h"
#include "table/CardAnchor_kd.h"
#include "table/CardBase_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardShake.h"
#include "table/CardSite_kd.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIDialog.h"
#include "screens/UIMessageBox.h"
#include "screens/UIMessageBoxNY.h"
#include "records/UIGameWin_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UIGameTipBox_kd.h"
#include "screens/UIPlayDeal_kd.h"
#include "services/bgMusicContrl.h"
#include "game/LoginScene.h"
#include "services/Delay.h"
#include "screens/CurAds_kd.h"
#include "screens/cardTyoe.h"
#include "services/ShiPei.h"
#include "services/XuanZhuan.h"
#include "services/myFps.h"
#include "services/ui_color_ani_setup.h"
#include "records/UIStatistics_kd.h"
#include "screens/UIBackdropItem.h"
#include "screens/UIBackdrop_kd.h"
#include "screens/UICardBackItem.h"
#include "screens/UICardBack_kd.h"
#include "screens/UICardFront_kd.h"
#include "screens/UILanguageItem.h"
#include "screens/UIOption_kd.h"
#include "screens/UIRateBox_kd.h"
#include "screens/UIRateTipBox_kd.h"
#include "screens/UISelectLanguage.h"
#include "daily/RegisterDaily.h"

#include "engine/Resources.h"

// Enters the game's component types in the engine's ComponentRegistry, each under a string by
// which scene and template data can ask for it. It has to run before such data is loaded. The
// daily challenge's types are added by a call to RegisterDailyComponents at the end. A new
// component that data should name needs its header included above and an entry here.
void RegisterGameComponents() {
  using eng::ComponentRegistry;
  // The table.
  ComponentRegistry::Register<CardBase_kd>("CardBase_kd");
  // The string, not the C++ type, is what the data refers to. Renaming a class therefore leaves
  // its string as it is, unless the scenes and templates change with it.
  ComponentRegistry::Register<CardShake>("CardShake");
  ComponentRegistry::Register<CardAnchor_kd>("CardAnchor_kd");
  ComponentRegistry::Register<CardDeposit_kd>("CardDeposit_kd");
  ComponentRegistry::Register<CardSite_kd>("CardSite_kd");
  ComponentRegistry::Register<CardDeck_kd>("CardDeck_kd");
  ComponentRegistry::Register<CardDraw_kd>("CardDraw_kd");
  // The game flow.
  ComponentRegistry::Register<GameControl_kd>("GameControl_kd");
  ComponentRegistry::Register<DealCardsAni_kd>("DealCardsAni_kd");
  ComponentRegistry::Register<TableLayout>("TableLayout");
  // Play: the top bar, the hint frame and the auto-complete offer.
  ComponentRegistry::Register<UITop_kd>("UITop_kd");
  ComponentRegistry::Register<UIHint_kd>("UIHint_kd");
  // Objects that code reaches through Instance(), such as SolvableData_kd, have no entry in this
  // list.
  ComponentRegistry::Register<UIAutoComplete>("UIAutoComplete");
  // Services.
  ComponentRegistry::Register<bgMusicContrl>("bgMusicContrl");
  // Dialogs and the back key.
  ComponentRegistry::Register<UIDialog>("UIDialog");
  // Each message box is entered under its own name in addition to UIDialog, so data can ask for
  // the exact type.
  ComponentRegistry::Register<UIMessageBox>("UIMessageBox");
  ComponentRegistry::Register<UIMessageBoxNY>("UIMessageBoxNY");
  ComponentRegistry::Register<BackKeyRouter>("BackKeyRouter");
  // Screens: the win screen, the bottom bar and the game menu.
  ComponentRegistry::Register<UIGameWin_kd>("UIGameWin_kd");
  ComponentRegistry::Register<UIBottom_kd>("UIBottom_kd");
  ComponentRegistry::Register<UIGameTipBox_kd>("UIGameTipBox_kd");
  ComponentRegistry::Register<UIPlayDeal_kd>("UIPlayDeal_kd");
  // The start-up scene and the small display components.
  ComponentRegistry::Register<LoginScene>("LoginScene");
  ComponentRegistry::Register<XuanZhuan>("XuanZhuan");
  ComponentRegistry::Register<Delay>("Delay");
  // Names are entered letter for letter as the class is spelled, lower case and underscores
  // included.
  ComponentRegistry::Register<ui_color_ani_setup>("ui_color_ani_setup");
  ComponentRegistry::Register<ShiPei>("ShiPei");
  ComponentRegistry::Register<myFps>("myFps");
  // Leaving: the cross-promotion panel and the game-kind chooser.
  ComponentRegistry::Register<CurAds_kd>("CurAds_kd");
  // The unusual spelling is part of the key, so correcting it here alone would break data that
  // uses it.
  ComponentRegistry::Register<cardTyoe>("cardTyoe");
  // Screens: options, its choosers, the statistics and the rating prompts.
  ComponentRegistry::Register<UIOption_kd>("UIOption_kd");
  ComponentRegistry::Register<UICardFront_kd>("UICardFront_kd");
  ComponentRegistry::Register<UICardBack_kd>("UICardBack_kd");
  // The item types stand beside the choosers as components of their own, so a template for a
  // single entry can name one directly.
  ComponentRegistry::Register<UICardBackItem>("UICardBackItem");
  ComponentRegistry::Register<UIBackdrop_kd>("UIBackdrop_kd");
  ComponentRegistry::Register<UIBackdropItem>("UIBackdropItem");
  ComponentRegistry::Register<UISelectLanguage>("UISelectLanguage");
  ComponentRegistry::Register<UILanguageItem>("UILanguageItem");
  ComponentRegistry::Register<UIStatistics_kd>("UIStatistics_kd");
  ComponentRegistry::Register<UIRateBox_kd>("UIRateBox_kd");
  ComponentRegistry::Register<UIRateTipBox_kd>("UIRateTipBox_kd");
  // The daily challenge's screens.
  RegisterDailyComponents();
}
