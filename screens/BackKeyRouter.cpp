// The back-key table: adding rows in order and taking the first row whose screen is in front.
#include "screens/BackKeyRouter.h"

#include "screens/UIDialog.h"

#include "engine/Engine.h"

#include <algorithm>

void BackKeyRouter::Update() {
  if (pollBackKey && eng::Engine::Get().input.GetKeyDown(eng::kKeyEscape)) OnEscapeKeyDown();
}

void BackKeyRouter::AddRow(int order, std::string name, std::function<bool()> showing, std::function<void()> onBack) {
  auto at = std::upper_bound(rows_.begin(), rows_.end(), order, [](int o, const Row& r) { return o < r.order; });
  rows_.insert(at, Row{order, std::move(name), std::move(showing), std::move(onBack)});
}

void BackKeyRouter::AddDialog(int order, std::string name, UIDialog* dialog) {
  eng::Ref<UIDialog> ref(dialog);
  AddRow(
      order, std::move(name), [ref] { return ref && ref->IsShowing(); },
      [ref] {
        if (ref) ref->OnEscapeKeyDown();
      });
}

std::string BackKeyRouter::OnEscapeKeyDown() {
  // A row's action may add or remove rows: walk a copy.
  std::vector<Row> rows = rows_;
  for (const Row& r : rows)
    if (r.showing && r.showing()) {
      if (r.onBack) r.onBack();
      return r.name;
    }
  if (otherwise) otherwise();
  return {};
}
