// Small helpers the screens share for binding widgets found by child name.
#pragma once

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Widgets.h"

#include "engine/Object.h"

#include <functional>
#include <string>

namespace screens {

// Makes the button call fn alone; a missing button is left out.
inline void BindClick(ui::UIButton* b, std::function<void()> fn) {
  if (b) b->SetClick(std::move(fn));
}

// A tap anywhere on the object's hit box calls fn.
inline void BindTap(eng::GameObject* go, std::function<void()> fn) {
  if (go) ui::UIEventListener::Get(go)->onTap = std::move(fn);
}

inline void SetText(ui::UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

template <class T>
T* Child(eng::GameObject* root, const char* name) {
  return root ? root->FindDeepComponent<T>(name) : nullptr;
}

}  // namespace screens
