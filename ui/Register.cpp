// Makes the toolkit's component types available to templates and scenes by name.
#include "ui/Controls.h"
#include "ui/Effects.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include "engine/Resources.h"

namespace ui {

// Registers each concrete component type with the engine's ComponentRegistry under a string equal
// to its class name. Data refers to a component by that string, so changing one breaks the data
// that uses it, and a new component type needs its own entry here. UIWidget, the shared base of
// the drawable widgets, has no entry, so data names a concrete widget such as UISprite instead.
void RegisterUiComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UIRoot>("UIRoot");
  ComponentRegistry::Register<UIPanel>("UIPanel");
  ComponentRegistry::Register<UISprite>("UISprite");
  ComponentRegistry::Register<UITexture>("UITexture");
  ComponentRegistry::Register<UILabel>("UILabel");
  ComponentRegistry::Register<UIButton>("UIButton");
  ComponentRegistry::Register<UIToggle>("UIToggle");
  ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
  ComponentRegistry::Register<UIScrollView>("UIScrollView");
  ComponentRegistry::Register<UIGrid>("UIGrid");
  ComponentRegistry::Register<UITable>("UITable");
  ComponentRegistry::Register<UIAnchor>("UIAnchor");
  ComponentRegistry::Register<UIStretch>("UIStretch");
  ComponentRegistry::Register<UIEventListener>("UIEventListener");
  ComponentRegistry::Register<TweenAlpha>("TweenAlpha");
  ComponentRegistry::Register<TweenColor>("TweenColor");
  ComponentRegistry::Register<UISpriteAnimation>("UISpriteAnimation");
}

}  // namespace ui
