// Registration of the calendar, notice, weekly and score-list components by their template names.
#include "daily/RegisterDaily.h"

#include "daily/UIDaily2_kd.h"
#include "daily/UIDaily3_kd.h"
#include "daily/UIDailyInfo_kd.h"
#include "daily/UIDailyNotice_kd.h"
#include "daily/UIDaily_kd.h"
#include "daily/UIDate.h"

#include "engine/Resources.h"

// Ties each component class to the text by which scene and template data ask for it. The strings
// repeat the class names but are independent of them: after renaming a class, the string must
// still match what the data says. The call has to come before loading anything that names one of
// these types.
void RegisterDailyComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UIDaily_kd>("UIDaily_kd");
  ComponentRegistry::Register<UIDate>("UIDate");
  ComponentRegistry::Register<UIDailyInfo_kd>("UIDailyInfo_kd");
  ComponentRegistry::Register<UIDaily30GetCrown_kd>("UIDaily30GetCrown_kd");
  ComponentRegistry::Register<UIDailyNotice_kd>("UIDailyNotice_kd");
  ComponentRegistry::Register<UIDaily3_kd>("UIDaily3_kd");
  ComponentRegistry::Register<UIDaily3Item_kd>("UIDaily3Item_kd");
  ComponentRegistry::Register<UIDaily3HistoryItem_kd>("UIDaily3HistoryItem_kd");
  ComponentRegistry::Register<UIDaily2_kd>("UIDaily2_kd");
  ComponentRegistry::Register<UIDaily2Item_kd>("UIDaily2Item_kd");
  ComponentRegistry::Register<HuangGuanImgSmallControl>("HuangGuanImgSmallControl");
}
