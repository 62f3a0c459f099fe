// Root, panels and the drawable widgets.
#include "ui/Widgets.h"

#include "ui/Atlas.h"
#include "ui/Localization.h"
#include "ui/Render.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ui {

namespace {
// Implements the root, panel and widget components: reading their settings from JSON, converting
// between screen pixels and design units, and drawing sprites, textures and labels. The first
// living root is the active one, and its design height fixes the unit scale. Each widget's Draw
// computes its box with LocalRect and sends quads through the DrawContext, which already holds the
// transform and alpha. Labels also listen to Localization, so a language switch replaces their
// text before a later draw.
UIRoot* g_root = nullptr;
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::vector<UIRoot*>& Roots() {
  static std::vector<UIRoot*> roots;
  return roots;
}

// A colour from data: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; anything else (a
// non-hex digit, a channel that is no number) keeps the fallback.
eng::Color ReadColor(const eng::Json& d, const char* key, eng::Color fb) {
  if (!d.is_object()) return fb;
  auto it = d.find(key);
  if (it == d.end()) return fb;
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return fb;
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // from_chars stops at the first non-hex character, so the end check is what rejects a string
    // like "12345g".
    if (ec != std::errc() || end != s.data() + s.size()) return fb;
    // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
    if (s.size() == 6) v = (v << 8) | 0xFF;
    return eng::Color::Rgba((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
  }
  // Alpha starts at 1 for arrays of three numbers.
  float c[4] = {0, 0, 0, 1};
  if (it->is_array() && it->size() >= 3 && eng::ReadFloats(*it, c, std::min<size_t>(it->size(), 4)))
    return {c[0], c[1], c[2], c[3]};
  return fb;
}

Pivot ReadPivot(const std::string& s) {
  static const std::pair<const char*, Pivot> names[] = {
      {"center", Pivot::Center}, {"left", Pivot::Left}, {"right", Pivot::Right}, {"top", Pivot::Top},
      {"bottom", Pivot::Bottom}, {"topleft", Pivot::TopLeft}, {"topright", Pivot::TopRight},
      {"bottomleft", Pivot::BottomLeft}, {"bottomright", Pivot::BottomRight}};
  for (auto& [n, p] : names)
    if (s == n) return p;
  return Pivot::Center;
}
}  // namespace

void UIRoot::Configure(const eng::Json& d) { designHeight = eng::FieldOr(d, "designHeight", designHeight); }
void UIRoot::Awake() {
  if (!g_root) g_root = this;
  Roots().push_back(this);
}
void UIRoot::OnDestroy() {
  std::erase(Roots(), this);
  // The longest-registered remaining root takes over, since Roots() keeps the order of Awake.
  if (g_root == this) g_root = Roots().empty() ? nullptr : Roots().front();
}
UIRoot* UIRoot::Active() { return g_root; }
const std::vector<UIRoot*>& UIRoot::All() { return Roots(); }

// The screen's height always spans designHeight units, and the width follows from the aspect:
// 1920x1080 with designHeight 720 gives 1.5 pixels per unit and 1280 units across.
float UIRoot::PixelsPerUnit() const {
  return static_cast<float>(eng::Engine::Get().screenHeight) / static_cast<float>(designHeight);
}
float UIRoot::WidthUnits() const { return static_cast<float>(eng::Engine::Get().screenWidth) / PixelsPerUnit(); }

// Inverse of RootToScreen. At 1920x1080 and 1.5 pixels per unit, pixel (1110, 465) is (100, 50) in
// root units.
eng::Vec2 UIRoot::ScreenToRoot(eng::Vec2 px) const {
  const auto& e = eng::Engine::Get();
  float ppu = PixelsPerUnit();
  return {(px.x - e.screenWidth / 2.f) / ppu, (e.screenHeight / 2.f - px.y) / ppu};
}

eng::Vec2 UIRoot::RootToScreen(eng::Vec2 u) const {
  const auto& e = eng::Engine::Get();
  float ppu = PixelsPerUnit();
  return {e.screenWidth / 2.f + u.x * ppu, e.screenHeight / 2.f - u.y * ppu};
}

void UIPanel::Configure(const eng::Json& d) {
  depth = eng::FieldOr(d, "depth", depth);
  alpha = eng::FieldOr(d, "alpha", alpha);
  float r[4];
  // The four numbers are centre x, centre y, width and height, as the draw walk reads them. A
  // missing or malformed clip leaves clipping unchanged.
  if (auto c = d.find("clip"); c != d.end() && c->is_array() && c->size() == 4 && eng::ReadFloats(*c, r, 4)) {
    clipping = true;
    clipRect = {r[0], r[1], r[2], r[3]};
  }
}

// The return value tells the caller whether this component owns the property.
bool UIPanel::SetAnimatedProperty(std::string_view prop, float v) {
  if (prop != "alpha") return false;
  alpha = v;
  return true;
}

void UIWidget::Configure(const eng::Json& d) {
  width = eng::FieldOr(d, "w", width);
  height = eng::FieldOr(d, "h", height);
  depth = eng::FieldOr(d, "depth", depth);
  color = ReadColor(d, "color", color);
  alpha = eng::FieldOr(d, "alpha", alpha);
  // Unlike the other fields, a missing pivot resets to centre instead of keeping the current
  // value.
  pivot = ReadPivot(eng::FieldOr<std::string>(d, "pivot", "center"));
  collider = eng::FieldOr(d, "collider", collider);
}

bool UIWidget::SetAnimatedProperty(std::string_view prop, float v) {
  if (prop == "alpha") alpha = v;
  else if (prop == "r") color.r = v;
  else if (prop == "g") color.g = v;
  else if (prop == "b") color.b = v;
  else if (prop == "w") width = v;
  else if (prop == "h") height = v;
  else return false;
  return true;
}

// The pivot is the point of the box that sits on the object's origin, with y up: a 100x40 widget
// with TopLeft gives x 0, y -40, so it hangs below and to the right of the origin.
eng::Rect UIWidget::LocalRect() const {
  float x = -width / 2, y = -height / 2;
  switch (pivot) {
    case Pivot::Left: case Pivot::TopLeft: case Pivot::BottomLeft: x = 0; break;
    case Pivot::Right: case Pivot::TopRight: case Pivot::BottomRight: x = -width; break;
    default: break;
  }
  switch (pivot) {
    case Pivot::Top: case Pivot::TopLeft: case Pivot::TopRight: y = -height; break;
    case Pivot::Bottom: case Pivot::BottomLeft: case Pivot::BottomRight: y = 0; break;
    default: break;
  }
  return {x, y, width, height};
}

void UISprite::Configure(const eng::Json& d) {
  UIWidget::Configure(d);
  std::string t = eng::FieldOr<std::string>(d, "spriteType", "");
  if (t == "sliced") type = Type::Sliced;
  else if (t == "filled") type = Type::Filled;
  fillAmount = eng::FieldOr(d, "fill", fillAmount);
  flipX = eng::FieldOr(d, "flipX", flipX);
  // Must follow the spriteType step, because SetSprite turns a Simple sprite into Sliced when the
  // atlas entry has borders. The size check comes after it because it needs the sprite name.
  SetSprite(eng::FieldOr<std::string>(d, "sprite", ""));
  if (width == 0 && height == 0) MakePixelPerfect();
}

void UISprite::SetSprite(const std::string& name) {
  // The early return requires a found entry, so setting the same name again retries a failed
  // lookup.
  if (name == spriteName_ && info_) return;
  spriteName_ = name;
  info_ = Atlas::Main().Find(name);
  if (info_ && info_->sliced && type == Type::Simple) type = Type::Sliced;
}

void UISprite::MakePixelPerfect() {
  const Atlas& a = Atlas::Main();
  if (auto* s = a.Find(spriteName_)) {
    // Atlas pixels divided by the atlas scale give design units.
    width = s->rect.w / a.Scale();
    height = s->rect.h / a.Scale();
  }
}

void UISprite::Draw(DrawContext& ctx) {
  if (!info_) {
    info_ = Atlas::Main().Find(spriteName_);  // the atlas may have loaded after us
    if (!info_) return;
  }
  const Atlas& atlas = Atlas::Main();
  const eng::TextureHandle& page = atlas.Page(info_->page);
  eng::Color c{color.r, color.g, color.b, color.a};
  eng::Rect r = LocalRect();
  const eng::Rect& s = info_->rect;
  if (type == Type::Sliced && info_->sliced) {
    float sc = atlas.Scale();
    // Border sizes in units, squeezed when the widget is smaller than its borders.
    float l = info_->border[0] / sc, t = info_->border[1] / sc, rr = info_->border[2] / sc, b = info_->border[3] / sc;
    // Scales both borders of an axis by one factor so that they just fit: 30 + 30 in a width of 40
    // gives 2/3, hence 20 each and no middle.
    float kx = (l + rr) > r.w && l + rr > 0 ? r.w / (l + rr) : 1.f;
    float ky = (t + b) > r.h && t + b > 0 ? r.h / (t + b) : 1.f;
    l *= kx; rr *= kx; t *= ky; b *= ky;
    float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    float ys[4] = {r.y + r.h, r.y + r.h - t, r.y + b, r.y};  // top to bottom
    // Source cuts keep the full border size even when the drawn borders are squeezed, so corners
    // shrink instead of being cropped.
    float us[4] = {s.x, s.x + info_->border[0], s.x + s.w - info_->border[2], s.x + s.w};
    float vs[4] = {s.y, s.y + info_->border[1], s.y + s.h - info_->border[3], s.y + s.h};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        float w = xs[j + 1] - xs[j], h = ys[i] - ys[i + 1];
        // Skips strips with next to no size, such as the middle of a squeezed frame.
        if (w <= 0.01f || h <= 0.01f) continue;
        ctx.Quad(page, {us[j], vs[i], us[j + 1] - us[j], vs[i + 1] - vs[i]}, {xs[j], ys[i + 1], w, h}, c);
      }
    return;
  }
  eng::Rect src = s;
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    // Cuts source and target by the same share, so the image is cropped from the right and not
    // squashed: 0.25 of a 200-unit bar draws its left 50 units.
    src.w *= f;
    r.w *= f;
  }
  if (flipX) {
    // Starting at the right edge with a negative width mirrors the image. The target rectangle
    // stays in place.
    src.x += src.w;
    src.w = -src.w;
  }
  ctx.Quad(page, src, r, c);
}

void UITexture::Configure(const eng::Json& d) {
  UIWidget::Configure(d);
  cover = eng::FieldOr(d, "cover", cover);
  if (auto t = eng::FieldOr<std::string>(d, "texture", ""); !t.empty()) SetTexture(t);
}

void UITexture::SetTexture(const std::string& resourcePath) {
  path_ = resourcePath;
  tex_ = eng::Engine::Get().resources().LoadTexture(resourcePath);
  // Takes the texture's own size, one unit per pixel, when neither dimension has been set.
  if (width == 0 && height == 0 && tex_.valid()) {
    width = static_cast<float>(tex_.width);
    height = static_cast<float>(tex_.height);
  }
}

void UITexture::Draw(DrawContext& ctx) {
  if (!tex_.valid()) return;
  eng::Rect src{0, 0, static_cast<float>(tex_.width), static_cast<float>(tex_.height)};
  eng::Rect r = LocalRect();
  // Crops the centre of the texture to the box's aspect so that it fills the box undistorted: a
  // 300x300 texture in a 200x100 box uses 150 rows starting at y 75.
  if (cover && r.w > 0 && r.h > 0 && src.w > 0 && src.h > 0) {
    float want = r.w / r.h, have = src.w / src.h;
    if (have > want) {
      float w = src.h * want;
      src.x = (src.w - w) / 2;
      src.w = w;
    } else {
      float h = src.w / want;
      src.y = (src.h - h) / 2;
      src.h = h;
    }
  }
  ctx.Quad(tex_, src, r, color);
}

void UILabel::Configure(const eng::Json& d) {
  UIWidget::Configure(d);
  fontSize = eng::FieldOr(d, "fontSize", fontSize);
  bold = eng::FieldOr(d, "bold", bold);
  shadow = eng::FieldOr(d, "shadow", shadow);
  std::string a = eng::FieldOr<std::string>(d, "align", "center");
  align = a == "left" ? Align::Left : a == "right" ? Align::Right : Align::Center;
  std::string o = eng::FieldOr<std::string>(d, "overflow", "shrink");
  overflow = o == "resize" ? Overflow::Resize : o == "clamp" ? Overflow::Clamp : o == "wrap" ? Overflow::Wrap : Overflow::Shrink;
  text_ = eng::FieldOr<std::string>(d, "text", text_);
  key_ = eng::FieldOr<std::string>(d, "key", key_);
}

void UILabel::Awake() {
  // The callback captures this, so OnDestroy has to remove it before the label goes away.
  listener_ = Localization::Main().AddListener([this] { Localize(); });
  if (!key_.empty()) Localize();
}

void UILabel::OnDestroy() { Localization::Main().RemoveListener(listener_); }

void UILabel::SetKey(std::string key) {
  key_ = std::move(key);
  Localize();
}

void UILabel::Localize() {
  // A label without a key keeps its literal text through language changes.
  if (!key_.empty()) text_ = Localization::Main().Get(key_);
}

void UILabel::Draw(DrawContext& ctx) {
  if (text_.empty()) return;
  float unitPx = ctx.m.ScaleY();  // screen pixels per local unit
  if (unitPx <= 0) return;
  eng::TextStyle style;
  style.bold = bold;
  // Text is rasterised at its final screen size, so it stays sharp at other resolutions instead of
  // being a stretched bitmap.
  style.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * unitPx)));
  if (overflow == Overflow::Wrap && width > 0) {
    style.wrapWidthPx = static_cast<int>(width * unitPx);
    style.align = static_cast<int>(align);
  }
  eng::TextureHandle tex = ctx.backend->RenderText(text_, style);
  if (!tex.valid() || tex.width <= 0) return;
  // Back from pixels to local units, which the box and Quad work in.
  float w = tex.width / unitPx, h = tex.height / unitPx;
  if (overflow == Overflow::Shrink && width > 0 && w > width) {
    // Too long for its box: render smaller rather than spill over the neighbours.
    style.pixelSize = std::max(4, static_cast<int>(style.pixelSize * width / w));
    tex = ctx.backend->RenderText(text_, style);
    w = tex.width / unitPx;
    h = tex.height / unitPx;
  }
  // Must come before LocalRect so that the box has the text's size. Hit testing also uses the new
  // size from then on.
  if (overflow == Overflow::Resize) {
    width = w;
    height = h;
  }
  eng::Rect box = LocalRect();
  float x = align == Align::Left ? box.x : align == Align::Right ? box.x + box.w - w : box.x + (box.w - w) / 2;
  float y = box.y + (box.h - h) / 2;
  eng::Rect src{0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)};
  if (shadow) {
    float off = std::max(1.f, fontSize * 0.06f);
    // Drawn before the text so that the text covers it. y is up, so the shadow falls to the lower
    // right: 1.8 units for font size 30.
    ctx.Quad(tex, src, {x + off, y - off, w, h}, shadowColor);
  }
  ctx.Quad(tex, src, {x, y, w, h}, color);
}

}  // namespace ui
