// The cross-promotion panel's place in the game (its pages, its leave button, the back key)
// and the host's sign-in answer.
#include "game/GameControl_kd.h"

#include "screens/BackKeyRouter.h"
#include "screens/CurAds_kd.h"

#include "engine/Engine.h"

void GameControl_kd::BindExitPanel() {
  eng::GameObject* o = FindOrMake("Ads_Panel", "Prefabs/kd/Ads_Panel", UiRootObject());
  uiCurAds = o ? o->GetComponent<CurAds_kd>() : nullptr;
  if (CurAds_kd* ads = uiCurAds) {
    ads->onExit = Wire([](GameControl_kd& c) { c.onGameExit(); });
    ads->onExitPage = Wire([](GameControl_kd& c) { c.ads_type = 2; });
    eng::Ref<GameControl_kd> self(this);
    ads->adsType = [self] { return self ? self->ads_type : 1; };
  }
  // The host answers a sign-in on this object.
  BindMethod("OnGameServicesSignInCallback",
             [this](const std::string& result) { OnGameServicesSignInCallback(result); });
}

void GameControl_kd::AddExitPanelBackRow(BackKeyRouter& router) {
  eng::Ref<CurAds_kd> ads(uiCurAds);
  router.AddRow(
      BackKeyRouter::ORDER_ADS_PANEL, "CurAds_kd", [ads] { return ads && ads->gameObject->activeInHierarchy(); },
      [ads] {
        if (ads) ads->Hide();
      });
}

void GameControl_kd::OnGameServicesSignInCallback(const std::string& result) {
  if (!onSignInCallback) return;
  Callback<std::string> cb = std::move(onSignInCallback);
  onSignInCallback.Clear();
  cb(result);
}
