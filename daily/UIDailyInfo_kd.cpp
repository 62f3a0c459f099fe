// The information pages of the calendar and the crown banner.
#include "daily/UIDailyInfo_kd.h"

#include "daily/DailyWidgets.h"

#include "ui/Controls.h"

#include "engine/Animation.h"

#include <string>

// Steps through a list of page objects, showing the one at pageIndex, and runs the crown banner's
// clip. Build does its work once, whether Awake or the calendar calls it first; the buttons then
// move pageIndex and ShowPage applies it.
void UIDailyInfo_kd::Awake() {
  UIDialog::Awake();
  Build();
}

void UIDailyInfo_kd::Build() {
  if (built_) return;
  built_ = true;
  uiPageList = daily::NumberedChildren(gameObject, "Page");
  uiPagePrevBtn = gameObject->FindDeepComponent<ui::UIButton>("uiPagePrevBtn");
  uiPageNextBtn = gameObject->FindDeepComponent<ui::UIButton>("uiPageNextBtn");
  uiConfirmBtn = gameObject->FindDeepComponent<ui::UIButton>("uiConfirmBtn");
  if (uiPagePrevBtn) uiPagePrevBtn->SetClick([this] { OnPrevPage(); });
  if (uiPageNextBtn) uiPageNextBtn->SetClick([this] { OnNextPage(); });
  if (uiConfirmBtn) uiConfirmBtn->SetClick([this] { OnClose(); });
  pageIndex = 0;
}

void UIDailyInfo_kd::OnNextPage() {
  // With no pages the modulo below would divide by zero.
  if (uiPageList.empty()) return;
  pageIndex = (pageIndex + 1) % static_cast<int>(uiPageList.size());
  ShowPage();
}

void UIDailyInfo_kd::OnPrevPage() {
  if (uiPageList.empty()) return;
  const int n = static_cast<int>(uiPageList.size());
  // Adding n keeps the value from going negative: with 4 pages, page 0 gives (0 + 4 - 1) % 4 = 3,
  // the last.
  pageIndex = (pageIndex + n - 1) % n;
  ShowPage();
}

void UIDailyInfo_kd::ShowPage() {
  for (size_t i = 0; i < uiPageList.size(); ++i) uiPageList[i]->SetActive(static_cast<int>(i) == pageIndex);
}

void UIDaily30GetCrown_kd::Show(bool show) {
  gameObject->SetActive(show);
  if (!show) return;
  if (!ani) ani = GetComponent<eng::Animator>();
  if (ani) ani->Play(CLIP);
}
