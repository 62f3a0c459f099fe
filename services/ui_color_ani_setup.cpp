// The animated tint.
#include "services/ui_color_ani_setup.h"

#include "ui/Widgets.h"

#include "engine/Json.h"

// Takes starting channel values from scene data, lets a clip overwrite them by name, and copies
// them to the widget in LateUpdate, after the frame's updates.
void ui_color_ani_setup::Configure(const eng::Json& d) {
  Red = eng::FieldOr(d, "Red", Red);
  Green = eng::FieldOr(d, "Green", Green);
  Blue = eng::FieldOr(d, "Blue", Blue);
  Alpha = eng::FieldOr(d, "Alpha", Alpha);
}

void ui_color_ani_setup::Awake() {
  if (!uis) uis = GetComponent<ui::UIWidget>();
}

void ui_color_ani_setup::LateUpdate() {
  if (!uis) return;
  // The colour's own alpha stays 1, as transparency goes through the widget's alpha.
  uis->color = eng::Color{Red, Green, Blue, 1};
  uis->alpha = Alpha;
}

bool ui_color_ani_setup::SetAnimatedProperty(std::string_view prop, float value) {
  float* field = prop == "Red" ? &Red : prop == "Green" ? &Green : prop == "Blue" ? &Blue : prop == "Alpha" ? &Alpha : nullptr;
  // An unknown name changes nothing and answers false.
  if (!field) return false;
  *field = value;
  return true;
}
