// The cross-promotion panel's buttons.
#include "screens/CurAds_kd.h"

#include "services/Analytics.h"
#include "ui/Controls.h"

#include "engine/Engine.h"

// Runs a two-page panel of links to sibling games. Awake finds the pages and binds their buttons:
// a game button reports the tap and asks the host to open that game, the closing buttons hide the
// panel, and page 1's exit button moves to page 2, where yes raises onExit. Missing pages or
// buttons are skipped.
const std::vector<CurAds_kd::SiblingApp>& CurAds_kd::SiblingApps() {
  static const std::vector<SiblingApp> apps{{"AppSpider", "Spider", "com.kongdang.spider"},
                                            {"AppKlondike", "Klondike", "com.kongdang.klondike"},
                                            {"AppPyramid", "Pyramid", "com.kongdang.pyramid"}};
  return apps;
}

void CurAds_kd::Awake() {
  page1 = gameObject->FindDeep("Ads_Panel1");
  page2 = gameObject->FindDeep("Ads_Panel2");
  auto button = [](eng::GameObject* page, const std::string& name) -> ui::UIButton* {
    return page ? page->FindDeepComponent<ui::UIButton>(name) : nullptr;
  };
  // Each button does this panel's thing only, whatever the template attached.
  for (eng::GameObject* page : {page1, page2})
    for (const SiblingApp& app : SiblingApps())
      if (ui::UIButton* b = button(page, app.button)) {
        // Holding app by reference works because SiblingApps returns a function-local static list
        // that outlives the click handlers; a list returned by value would leave them dangling.
        b->SetClick([this, &app] { OnAppBtn(app); });
        appBtns.push_back(b);
      }
  yesBtn = button(page2, "yesBtn");
  NoBtn = button(page2, "NoBtn");
  CloseBtn = button(page1, "CloseBtn");
  pageBtn = button(page1, "ExitPageBtn");
  if (yesBtn) yesBtn->SetClick([this] { onExit(); });
  if (NoBtn) NoBtn->SetClick([this] { Hide(); });
  if (CloseBtn) CloseBtn->SetClick([this] { Hide(); });
  if (pageBtn) pageBtn->SetClick([this] { ShowPage(2); });
}

void CurAds_kd::Hide() { gameObject->SetActive(false); }

void CurAds_kd::ShowPage(int page) {
  gameObject->SetActive(true);
  // Shows at most one page: 1 or 2 selects that page, and another number hides both while the
  // panel stays active.
  if (page1) page1->SetActive(page == 1);
  if (page2) page2->SetActive(page == 2);
  if (page == 2) onExitPage();
}

void CurAds_kd::OnAppBtn(const SiblingApp& app) {
  // An unwired adsType counts as 1, so the tap is reported as "Game".
  const int type = adsType ? adsType() : 1;
  SendToBoth("互推", type == 1 ? "Game" : "Exit", app.label);
  eng::Engine::Get().host().Call("openSiblingApp", {app.package});
}
