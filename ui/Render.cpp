// Collecting, sorting and drawing widgets; hit testing uses the same order.
#include "ui/Render.h"

#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Flattens each root's object tree into a sorted list of widgets, then draws that list from back
// to front or searches it from front to back. Visit carries the transform, alpha, panel and clip
// down the tree, and CollectDrawList sorts what it gathered. RenderScene passes each item's state
// to its widget through a DrawContext, whose Quad turns local rectangles into screen corners.
// Because HitTest builds its list the same way, the widget drawn on top is also the first one
// tested.
void DrawContext::Quad(const eng::TextureHandle& tex, const eng::Rect& src, const eng::Rect& r, eng::Color c) const {
  // Corners run top left, top right, bottom right, bottom left in local space, where y points up.
  eng::Vec2 dst[4] = {m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x + r.w, r.y}),
                      m.Apply({r.x, r.y})};
  c.a *= alpha;
  if (c.a <= 0.001f) return;
  // Unrotated quads land on whole pixels, so the pieces of a 9-slice frame meet without seams.
  if (m.b == 0 && m.c == 0)
    for (auto& p : dst) p = {std::round(p.x), std::round(p.y)};
  backend->DrawQuad(tex, src, dst, c);
}

namespace {
struct Walk {
  std::vector<DrawItem>* items;
  std::vector<eng::Rect>* clips;
  int seq = 0;
  int panelSeq = 0;
};

// Passes state by value, so what a panel changes reaches its own subtree but not its siblings. An
// inactive object drops its whole subtree.
void Visit(const eng::GameObject* o, const eng::Affine& parentM, float parentAlpha, int panelDepth, int panelSeq,
           int clip, Walk& w) {
  if (!o->activeInHierarchy()) return;
  eng::Affine m = parentM * o->LocalMatrix();
  float alpha = parentAlpha;
  UIWidget* widget = nullptr;
  for (auto& c : o->components()) {
    if (c->IsDestroyed()) continue;
    if (auto* p = dynamic_cast<UIPanel*>(c.get()); p && p->enabled) {
      // A nested panel replaces the depth instead of adding to it, so it can sort behind its
      // parent panel. Alpha, in contrast, multiplies.
      panelDepth = p->depth;
      panelSeq = ++w.panelSeq;
      alpha *= p->alpha;
      if (p->clipping) {
        eng::Rect r = p->clipRect;
        // clipRect's x and y are its centre. min and abs below are needed because the screen
        // transform flips y.
        eng::Vec2 a = m.Apply({r.x - r.w / 2, r.y + r.h / 2}), b = m.Apply({r.x + r.w / 2, r.y - r.h / 2});
        eng::Rect s{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (clip >= 0) {  // nested clips intersect
          const eng::Rect& q = (*w.clips)[clip];
          float x0 = std::max(s.x, q.x), y0 = std::max(s.y, q.y);
          float x1 = std::min(s.x + s.w, q.x + q.w), y1 = std::min(s.y + s.h, q.y + q.h);
          // Clips that do not overlap give zero size rather than a negative one. For x, 100..300
          // with 250..400 leaves 250..300.
          s = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        w.clips->push_back(s);
        clip = static_cast<int>(w.clips->size()) - 1;
      }
    } else if (auto* wd = dynamic_cast<UIWidget*>(c.get()); wd && !widget) {
      widget = wd;
    }
  }
  // Added after the component loop, so a panel on the same object applies whichever component
  // comes first. A disabled widget is not drawn, yet its alpha still fades its children.
  if (widget) {
    alpha *= widget->alpha;
    if (widget->enabled) w.items->push_back({widget, m, alpha, clip, panelDepth, panelSeq, widget->depth, ++w.seq});
  }
  for (auto& ch : o->children()) Visit(ch.get(), m, alpha, panelDepth, panelSeq, clip, w);
}
}  // namespace

void CollectDrawList(const UIRoot& root, std::vector<DrawItem>& items, std::vector<eng::Rect>& clips) {
  items.clear();
  clips.clear();
  float ppu = root.PixelsPerUnit();
  const eng::Engine& e = eng::Engine::Get();
  // Moves the origin to the screen's centre and flips y: at 1280x720 and ppu 1, the point (0, 100)
  // lands on (640, 260).
  eng::Affine toScreen{ppu, 0, 0, -ppu, e.screenWidth / 2.f, e.screenHeight / 2.f};
  Walk w{&items, &clips};
  for (auto& ch : root.gameObject->children()) Visit(ch.get(), toScreen, 1.f, 0, 0, -1, w);
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.panelSeq != b.panelSeq) return a.panelSeq < b.panelSeq;
    if (a.depth != b.depth) return a.depth < b.depth;
    // seq is unique within the list, so widgets with equal depths keep tree order even though
    // std::sort is not stable.
    return a.seq < b.seq;
  });
}

void RenderScene(eng::Engine& engine, eng::RenderBackend& backend) {
  static std::vector<DrawItem> items;
  static std::vector<eng::Rect> clips;
  DrawContext ctx;
  ctx.backend = &backend;
  (void)engine;
  for (UIRoot* root : UIRoot::All()) {
    if (!root->IsActiveAndEnabled()) continue;
    ctx.ppu = root->PixelsPerUnit();
    CollectDrawList(*root, items, clips);
    int clip = -1;
    for (const DrawItem& it : items) {
      if (it.clip != clip) {
        clip = it.clip;
        backend.SetClip(clip >= 0 ? &clips[clip] : nullptr);
      }
      ctx.m = it.m;
      ctx.alpha = it.alpha;
      it.widget->Draw(ctx);
    }
    // Clears the last clip so that it does not carry over to the next root.
    if (clip >= 0) backend.SetClip(nullptr);
  }
}

UIWidget* HitTest(const UIRoot& root, eng::Vec2 screenPx) {
  static std::vector<DrawItem> items;
  static std::vector<eng::Rect> clips;
  CollectDrawList(root, items, clips);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->widget->collider) continue;
    if (it->clip >= 0) {
      const eng::Rect& c = clips[it->clip];
      if (screenPx.x < c.x || screenPx.x > c.x + c.w || screenPx.y < c.y || screenPx.y > c.y + c.h) continue;
    }
    // Testing in local space makes rotated and scaled widgets work with a plain rectangle check.
    eng::Vec2 local = it->m.Inverse().Apply(screenPx);
    if (it->widget->LocalRect().Contains(local)) return it->widget;
  }
  return nullptr;
}

}  // namespace ui
