// The root with its fixed design height, panels with depth, and the drawable widgets:
// sprites (plain and 9-slice), textures and text labels.
#pragma once

#include "engine/Object.h"
#include "engine/Render.h"

#include <string>
#include <vector>

namespace ui {

// Origin at the screen centre, y up; the design height maps to the screen height and the
// width follows the window's aspect.
class UIRoot : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void OnDestroy() override;
  int designHeight = 1280;

  float PixelsPerUnit() const;    // screen pixels per design unit
  float WidthUnits() const;       // the screen's width in design units
  float HeightUnits() const { return static_cast<float>(designHeight); }
  eng::Vec2 ScreenToRoot(eng::Vec2 px) const;
  eng::Vec2 RootToScreen(eng::Vec2 u) const;

  // The root of the running scene (the first one made).
  static UIRoot* Active();
  // Every live root, in the order made (drawing walks these without searching the scene).
  static const std::vector<UIRoot*>& All();
};

// Groups widgets into a drawing layer: panels draw in depth order, and widgets inside a
// panel in their own depth order. A clipping panel shows only what lies in its rectangle.
class UIPanel : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  eng::Rect clipRect;  // local units: x, y of the centre offset, w, h
  bool SetAnimatedProperty(std::string_view prop, float v) override;
};

enum class Pivot { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class DrawContext;

class UIWidget : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  bool SetAnimatedProperty(std::string_view prop, float v) override;

  float width = 0, height = 0;
  int depth = 0;
  eng::Color color = eng::Color::White();
  float alpha = 1;
  Pivot pivot = Pivot::Center;
  bool collider = false;  // takes taps and drags

  // The widget's rectangle in its own object's space.
  eng::Rect LocalRect() const;
  void SetAlpha(float a) { alpha = a; }
  virtual void Draw(DrawContext& ctx) = 0;
};

class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Filled };
  void Configure(const eng::Json& d) override;
  void Draw(DrawContext& ctx) override;

  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(const std::string& name);
  // Sets width and height to the sprite's own size.
  void MakePixelPerfect();
  Type type = Type::Simple;
  float fillAmount = 1;  // Filled: the visible share, left to right
  bool flipX = false;

 private:
  std::string spriteName_;
  const struct SpriteInfo* info_ = nullptr;
};

class UITexture : public UIWidget {
 public:
  void Configure(const eng::Json& d) override;
  void Draw(DrawContext& ctx) override;
  void SetTexture(const std::string& resourcePath);
  void SetTexture(const eng::TextureHandle& tex) { tex_ = tex; }
  const std::string& path() const { return path_; }
  // Scale to cover the widget's rectangle, cropping the image (backdrops).
  bool cover = false;

 private:
  std::string path_;
  eng::TextureHandle tex_;
};

class UILabel : public UIWidget {
 public:
  enum class Align { Left, Center, Right };
  enum class Overflow { Shrink, Resize, Clamp, Wrap };
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void OnDestroy() override;
  void Draw(DrawContext& ctx) override;

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // A key of the text table: the label shows its value in the current language.
  void SetKey(std::string key);
  const std::string& key() const { return key_; }
  void Localize();

  int fontSize = 32;  // design units
  bool bold = false;
  Align align = Align::Center;
  Overflow overflow = Overflow::Shrink;
  bool shadow = false;
  eng::Color shadowColor{0, 0, 0, 0.5f};

 private:
  std::string text_;
  std::string key_;
  int listener_ = 0;
};

// Registers the toolkit's component types for templates and scenes.
void RegisterUiComponents();

}  // namespace ui
