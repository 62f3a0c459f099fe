// The top bar: binds its three value labels and keeps them in step with the running game.
#include "game/UITop_kd.h"

#include "game/Stats_kd.h"
#include "ui/Widgets.h"

namespace {
ui::UILabel* LabelAt(eng::GameObject* root, const char* name) {
  eng::GameObject* o = root->FindDeep(name);
  return o ? o->GetComponent<ui::UILabel>() : nullptr;
}
}  // namespace

void UITop_kd::Awake() { Bind(); }

void UITop_kd::Bind() {
  if (bound_) return;
  bound_ = true;
  uiScore = LabelAt(gameObject, "uiScore");
  uiTime = LabelAt(gameObject, "uiTime");
  uiMoves = LabelAt(gameObject, "uiMoves");
}

void UITop_kd::FixedUpdate() { Refresh(); }

void UITop_kd::Refresh() {
  Bind();
  Stats_kd* stats = Stats_kd::Instance();
  if (!stats) return;
  if (uiScore && stats->score != shownScore_) {
    shownScore_ = stats->score;
    uiScore->SetText(std::to_string(shownScore_));
  }
  if (uiMoves && stats->moves != shownMoves_) {
    shownMoves_ = stats->moves;
    uiMoves->SetText(std::to_string(shownMoves_));
  }
  if (uiTime) {
    const std::string& t = stats->time();
    if (t != uiTime->text()) uiTime->SetText(t);
  }
}
