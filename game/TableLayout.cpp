// Pile positions across the screen's width.
#include "game/TableLayout.h"

#include "table/CardSlot_kd.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace {
// Spreads each row of piles evenly around x = 0, at a pitch worked out from the screen's width.
// Awake turns the names read by Configure into piles and places them; LateUpdate places them again
// whenever the width differs from the one last applied. Configure has to come before Awake,
// because the name lists are resolved only there.
std::vector<std::string> Names(const eng::Json& d, const char* key) {
  std::vector<std::string> out;
  if (auto it = d.find(key); it != d.end() && it->is_array())
    for (const eng::Json& n : *it)
      if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}
}  // namespace

void TableLayout::Configure(const eng::Json& d) {
  minPitch = eng::FieldOr(d, "minPitch", minPitch);
  maxPitch = eng::FieldOr(d, "maxPitch", maxPitch);
  margin = eng::FieldOr(d, "margin", margin);
  columnNames_ = Names(d, "columns");
  topRowNames_ = Names(d, "topRow");
}

void TableLayout::Awake() {
  auto find = [this](const std::vector<std::string>& names, std::vector<CardSlot_kd*>& out) {
    for (const std::string& n : names) {
      eng::GameObject* o = gameObject->Find(n);
      if (!o) o = eng::Engine::Get().FindObject(n);
      CardSlot_kd* s = o ? o->GetComponent<CardSlot_kd>() : nullptr;
      // A pile that is not found is left out of the row, so the others close up and are centred as
      // a shorter row.
      if (s) out.push_back(s);
      else eng::Log::Error("table layout: no pile \"" + n + "\"");
    }
  };
  find(columnNames_, columns_);
  find(topRowNames_, topRow_);
  // Before any card lies on the table: nothing to lay out again.
  Apply(false);
}

void TableLayout::LateUpdate() {
  const ui::UIRoot* root = ui::UIRoot::Active();
  if (root && root->WidthUnits() != appliedWidth_) Apply(true);
}

float TableLayout::PitchFor(float widthUnits) const {
  // With the default limits, 648 units give (648 - 8) / 8 = 80; 500 units give 61.5, raised to 72,
  // and 800 give 99, cut to 88.
  return std::clamp((widthUnits - 2 * margin) / 8.f, minPitch, maxPitch);
}

void TableLayout::Apply(bool relayCards) {
  const ui::UIRoot* root = ui::UIRoot::Active();
  // Without a root appliedWidth_ stays as it was, so LateUpdate tries again once there is one.
  if (!root) return;
  appliedWidth_ = root->WidthUnits();
  const float pitch = PitchFor(appliedWidth_);
  auto place = [&](std::vector<CardSlot_kd*>& row) {
    const float n = static_cast<float>(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
      CardSlot_kd* s = row[i];
      // Eight piles at pitch 80 run from -3.5 * 80 = -280 to 280.
      s->gameObject->localPosition.x = (static_cast<float>(i) - (n - 1) / 2.f) * pitch;
      s->OnPlaced();
      if (relayCards) s->SetRefresh();
    }
  };
  place(columns_);
  place(topRow_);
}
