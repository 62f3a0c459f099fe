// Small helpers the daily screens share for their widgets: texts, showing, numbered children.
#pragma once

#include "ui/Widgets.h"

#include "engine/Object.h"

#include <string>
#include <vector>

namespace daily {

inline void SetText(ui::UILabel* l, const std::string& t) {
  if (l) l->SetText(t);
}

inline void SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// The children prefix+"0", prefix+"1", ... up to the first missing number.
inline std::vector<eng::GameObject*> NumberedChildren(eng::GameObject* root, const std::string& prefix) {
  std::vector<eng::GameObject*> out;
  for (int i = 0;; ++i) {
    eng::GameObject* o = root->FindDeep(prefix + std::to_string(i));
    if (!o) return out;
    out.push_back(o);
  }
}

}  // namespace daily
