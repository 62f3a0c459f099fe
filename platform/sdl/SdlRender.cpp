// The SDL renderer: texture table with generation-checked ids, the text cache, frames recorded
// and redrawn only where they changed (or not at all when unchanged), and PNG screenshots.
#include "platform/sdl/SdlRender.h"

#include "engine/Log.h"
#include "platform/sdl/ImageFile.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace sdl {
namespace {

constexpr int kSlotBits = 20;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
constexpr int kGenerationMask = 0x7FF;  // keeps ids positive

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

}  // namespace

void BleedTransparentEdges(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return;
  const int w = s->w, h = s->h;
  // The game's own art comes bled from the art generator: one look along the rows finds no
  // empty pixel beside a visible one, and the picture is left as it is.
  bool needed = false;
  for (int y = 0; y < h && !needed; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    const Uint32* above = y > 0 ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (y - 1) * s->pitch) : nullptr;
    auto visible = [](Uint32 p) { return (p >> 24) != 0; };
    auto beside = [&](Uint32 a, Uint32 b) { return (a == 0 && visible(b)) || (b == 0 && visible(a)); };
    for (int x = 0; x < w && !needed; ++x)
      needed = (x > 0 && beside(row[x - 1], row[x])) || (above && beside(above[x], row[x]));
  }
  if (!needed) {
    SDL_UnlockSurface(s);
    return;
  }
  std::vector<Uint32> src(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&src[static_cast<size_t>(y) * w], static_cast<Uint8*>(s->pixels) + y * s->pitch, w * 4u);
  std::vector<Uint32> out = src;
  // Two rings: enough for bilinear sampling at the 2:1 reduction the art is drawn at.
  for (int pass = 0; pass < 2; ++pass) {
    bool changed = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 p = src[static_cast<size_t>(y) * w + x];
        if ((p >> 24) != 0 || (p & 0xFFFFFF) != 0) continue;  // visible, or already given a colour
        unsigned r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx | dy) == 0 || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const Uint32 q = src[static_cast<size_t>(ny) * w + nx];
            if ((q >> 24) == 0 && (q & 0xFFFFFF) == 0) continue;
            r += (q >> 16) & 0xFF;
            g += (q >> 8) & 0xFF;
            b += q & 0xFF;
            ++n;
          }
        if (n == 0) continue;
        // Never pure black, so a bled pixel is not taken for an empty one in the next ring.
        const Uint32 c = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        out[static_cast<size_t>(y) * w + x] = c ? c : 0x010101;
        changed = true;
      }
    src = out;
    if (!changed) break;
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, &src[static_cast<size_t>(y) * w], w * 4u);
  SDL_UnlockSurface(s);
}

size_t SdlRenderBackend::TextHash::operator()(const TextKeyView& k) const {
  size_t h = std::hash<std::string_view>{}(k.text);
  const size_t extra = (static_cast<size_t>(k.size) << 20) ^ (static_cast<size_t>(k.wrap) << 2) ^
                       (static_cast<size_t>(k.align) << 12) ^ static_cast<size_t>(k.bold);
  return h ^ (extra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

size_t SdlRenderBackend::ScaleHash::operator()(const ScaleKey& k) const {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  for (int v : {k.texture, k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.flip})
    h = (h ^ static_cast<uint32_t>(v)) * 0xff51afd7ed558ccdull;
  return static_cast<size_t>(h ^ (h >> 29));
}

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<Video> video, const std::string& assetRoot)
    : video_(std::move(video)), renderer_(video_->renderer), text_(assetRoot) {
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  direct_ = software_ && !video_->window && video_->surface &&
            video_->surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SdlRenderBackend::~SdlRenderBackend() {
  if (canvas_) SDL_DestroyTexture(canvas_);
  for (auto& [key, scaled] : scaled_) {
    if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    SDL_FreeSurface(scaled.pixels);
  }
  for (Slot& s : slots_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    SDL_FreeSurface(s.pixels);
  }
}

SdlRenderBackend::Slot* SdlRenderBackend::Find(int id) {
  return const_cast<Slot*>(static_cast<const SdlRenderBackend*>(this)->Find(id));
}

const SdlRenderBackend::Slot* SdlRenderBackend::Find(int id) const {
  if (id < 0) return nullptr;
  const size_t index = static_cast<size_t>(id & kSlotMask);
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return s.texture && s.generation == ((id >> kSlotBits) & kGenerationMask) ? &s : nullptr;
}

int SdlRenderBackend::AddTexture(SDL_Texture* texture, int w, int h) {
  int index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.texture = texture;
  s.width = w;
  s.height = h;
  s.lastUsed = frame_;
  s.mod = 0xFFFFFFFF;
  return (s.generation << kSlotBits) | index;
}

void SdlRenderBackend::KeepPixels(int id, SDL_Surface* argb) {
  Slot* s = Find(id);
  if (!direct_ || !s || !argb) {
    SDL_FreeSurface(argb);
    return;
  }
  if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(argb);
    argb = converted;
  }
  s->pixels = argb;
}

void SdlRenderBackend::FreeTexture(int id) {
  Slot* s = Find(id);
  if (!s) return;
  SDL_DestroyTexture(s->texture);
  s->texture = nullptr;
  SDL_FreeSurface(s->pixels);
  s->pixels = nullptr;
  s->generation = static_cast<uint16_t>((s->generation + 1) & kGenerationMask);
  freeSlots_.push_back(id & kSlotMask);
}

eng::TextureHandle SdlRenderBackend::LoadTexture(const std::string& file) {
  if (auto it = files_.find(file); it != files_.end()) return it->second;
  // A picture goes straight from its pixel file into the texture; off screen our own blending
  // reads the texture's own memory, so the pixels are not held twice.
  int fw = 0, fh = 0;
  SDL_Surface* shared = nullptr;
  if (SDL_Texture* t = direct_ ? LoadBledSoftwareTexture(renderer_, file, &fw, &fh, &shared)
                               : LoadBledTexture(renderer_, file, &fw, &fh)) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const eng::TextureHandle fast{AddTexture(t, fw, fh), fw, fh};
    files_.emplace(file, fast);
    KeepPixels(fast.id, shared);
    return fast;
  }
  bool bled = false;
  SDL_Surface* argb = LoadImageArgb(file, &bled);
  if (!argb) return {};
  if (!bled) BleedTransparentEdges(argb);
  SDL_Texture* t = MakeTexture(renderer_, argb);
  eng::TextureHandle h;
  if (t) {
    h.width = argb->w;
    h.height = argb->h;
    h.id = AddTexture(t, h.width, h.height);
    files_.emplace(file, h);
    KeepPixels(h.id, argb);
    argb = nullptr;
  } else {
    eng::Log::Warning("Cannot make a texture of " + file + ": " + SDL_GetError());
  }
  SDL_FreeSurface(argb);
  return h;
}

eng::TextureHandle SdlRenderBackend::RenderText(const std::string& text, const eng::TextStyle& style) {
  const TextKeyView key{text, style.pixelSize, style.wrapWidthPx, style.align, style.bold};
  if (auto it = textCache_.find(key); it != textCache_.end()) {
    Slot* s = Find(it->second);
    s->lastUsed = frame_;
    return {it->second, s->width, s->height};
  }
  if (text.empty()) return {-1, 0, text_.LineHeight(style)};
  SDL_Surface* surface = text_.Render(text, style);
  if (!surface) return {};
  eng::TextureHandle h;
  if (SDL_Texture* t = MakeTexture(renderer_, surface)) {
    h.width = surface->w;
    h.height = surface->h;
    h.id = AddTexture(t, h.width, h.height);
    textCache_.emplace(TextKey{text, style.pixelSize, style.wrapWidthPx, style.align, style.bold}, h.id);
    KeepPixels(h.id, surface);
    surface = nullptr;
  }
  SDL_FreeSurface(surface);
  return h;
}

void SdlRenderBackend::BeginFrame(eng::Color clear) {
  ++frame_;
  inFrame_ = true;
  composed_ = false;
  hashedThisFrame_ = false;
  frameCmds_.clear();
  clear_ = (Uint32(To8(clear.r)) << 24) | (Uint32(To8(clear.g)) << 16) | (Uint32(To8(clear.b)) << 8) | To8(clear.a);
  clipped_ = 0;
  clip_ = {};
}

void SdlRenderBackend::DrawQuad(const eng::TextureHandle& tex, const eng::Rect& src, const eng::Vec2 dst[4],
                                eng::Color tint) {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (tex.valid()) {
    Slot* s = Find(tex.id);
    if (!s) return;
    s->lastUsed = frame_;
    if (src.w != 0 && src.h != 0) {  // a negative width mirrors
      u0 = src.x / s->width;
      v0 = src.y / s->height;
      u1 = (src.x + src.w) / s->width;
      v1 = (src.y + src.h) / s->height;
    }
  }
  const SDL_Color c{To8(tint.r), To8(tint.g), To8(tint.b), To8(tint.a)};
  if (c.a == 0) return;
  Command& cmd = frameCmds_.emplace_back();
  cmd.texture = tex.valid() ? tex.id : -1;
  cmd.clipped = clipped_;
  cmd.clip = clip_;
  cmd.v[0] = {{dst[0].x, dst[0].y}, c, {u0, v0}};
  cmd.v[1] = {{dst[1].x, dst[1].y}, c, {u1, v0}};
  cmd.v[2] = {{dst[2].x, dst[2].y}, c, {u1, v1}};
  cmd.v[3] = {{dst[3].x, dst[3].y}, c, {u0, v1}};
  if (composed_) {
    // Straight onto the target. A window's canvas misses it: the next frame is drawn in full.
    DrawOne(cmd, nullptr);
    lastFrameDrew_ = true;
    if (video_->window) screenValid_ = false;
  }
}

void SdlRenderBackend::SetClip(const eng::Rect* r) {
  if (!r) {
    clipped_ = 0;
    clip_ = {};
    return;
  }
  const int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
  const int x1 = static_cast<int>(std::ceil(r->x + r->w)), y1 = static_cast<int>(std::ceil(r->y + r->h));
  // SDL reads an empty clip rectangle as "no clip"; an empty clip here must hide everything.
  const SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  clipped_ = 1;
  clip_ = rect.w == 0 || rect.h == 0 ? SDL_Rect{-2, -2, 1, 1} : rect;
}

void SdlRenderBackend::ApplyClip(int clipped, const SDL_Rect& clip) {
  if (appliedClipped_ == clipped && (!clipped || std::memcmp(&appliedClip_, &clip, sizeof(SDL_Rect)) == 0)) return;
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  appliedClipped_ = clipped;
  appliedClip_ = clip;
}

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

int64_t Area(const SDL_Rect& r) { return Empty(r) ? 0 : int64_t(r.w) * r.h; }

// Whether a quad's corners run along the screen's axes, as every unturned widget's do.
bool Upright(const SDL_Vertex* v) {
  return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
         v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
}

// The whole pixels an upright quad covers, and whether it is mirrored against its texture.
SDL_Rect UprightRect(const SDL_Vertex* v, int& flip) {
  const float ax = v[0].position.x, bx = v[1].position.x, ay = v[0].position.y, by = v[3].position.y;
  const long x0 = std::lround(std::min(ax, bx)), x1 = std::lround(std::max(ax, bx));
  const long y0 = std::lround(std::min(ay, by)), y1 = std::lround(std::max(ay, by));
  flip = 0;
  if ((ax > bx) != (v[0].tex_coord.x > v[1].tex_coord.x)) flip |= SDL_FLIP_HORIZONTAL;
  if ((ay > by) != (v[0].tex_coord.y > v[3].tex_coord.y)) flip |= SDL_FLIP_VERTICAL;
  return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

Uint32 Packed(const SDL_Color& c) { return Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a; }

void SetMod(SDL_Texture* t, Uint32& current, Uint32 want) {
  if (current == want) return;
  SDL_SetTextureColorMod(t, Uint8(want >> 24), Uint8(want >> 16), Uint8(want >> 8));
  SDL_SetTextureAlphaMod(t, Uint8(want));
  current = want;
}

uint64_t HashOf(const void* p, size_t n) {
  // Every member of a recorded quad is 4 bytes wide: hashed as 32-bit words.
  const auto* b = static_cast<const unsigned char*>(p);
  uint64_t h = 0x243f6a8885a308d3ull;
  for (size_t i = 0; i + 4 <= n; i += 4) {
    uint32_t w;
    std::memcpy(&w, b + i, 4);
    h = (h ^ w) * 0x9fb21c651e98df25ull;
    h ^= h >> 32;
  }
  return h;
}

}  // namespace

SDL_Rect SdlRenderBackend::Bounds(const Command& c) {
  float x0 = c.v[0].position.x, x1 = x0, y0 = c.v[0].position.y, y1 = y0;
  for (int k = 1; k < 4; ++k) {
    x0 = std::min(x0, c.v[k].position.x);
    x1 = std::max(x1, c.v[k].position.x);
    y0 = std::min(y0, c.v[k].position.y);
    y1 = std::max(y1, c.v[k].position.y);
  }
  // A pixel of margin: rasterisers differ in how they round a quad's edges.
  constexpr float kBig = 1 << 24;
  x0 = std::clamp(std::floor(x0) - 1, -kBig, kBig);
  y0 = std::clamp(std::floor(y0) - 1, -kBig, kBig);
  x1 = std::clamp(std::ceil(x1) + 1, -kBig, kBig);
  y1 = std::clamp(std::ceil(y1) + 1, -kBig, kBig);
  SDL_Rect r{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
  if (c.clipped) r = Intersect(r, c.clip);
  return r;
}

bool SdlRenderBackend::CutsExactly(const Command& c) const {
  // Graphics hardware computes every pixel on its own. SDL's software renderer draws an upright
  // quad as a copy of pixels (scaled ones from scaled_); a turned one it rasterises from the
  // clip's corner, which may round differently.
  return !software_ || Upright(c.v);
}

SDL_Texture* SdlRenderBackend::ScaledTexture(const ScaleKey& key, SDL_Texture* source) {
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.dw, key.dh);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(renderer_, t);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The source's own pixels, alpha and all, scaled with its filter: no tint, no blending.
  Slot* slot = Find(key.texture);
  if (slot) SetMod(source, slot->mod, 0xFFFFFFFF);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  const SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
  SDL_RenderCopyEx(renderer_, source, &src, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(key.flip));
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, drawTarget_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  appliedClipped_ = -1;
  scaled_.emplace(key, Scaled{t, nullptr, frame_});
  return t;
}

SDL_Surface* SdlRenderBackend::ScaledPixels(const ScaleKey& key, SDL_Surface* source) {
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.pixels;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
  if (SDL_SoftStretchLinear(source, &src, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  auto* px = static_cast<Uint32*>(out->pixels);
  const int pitch = out->pitch / 4;
  if (key.flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < key.dh; ++y) std::reverse(px + y * pitch, px + y * pitch + key.dw);
  if (key.flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < key.dh / 2; ++y) std::swap_ranges(px + y * pitch, px + y * pitch + key.dw, px + (key.dh - 1 - y) * pitch);
  scaled_.emplace(key, Scaled{nullptr, out, frame_});
  return out;
}

void SdlRenderBackend::FlushSdl() {
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Div255 of two 16-bit lanes at once (bits 0-15 and 16-31), each lane back in its low byte.
inline uint32_t Div255Pair(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Blends n source pixels (or, with no source, white), tinted by mod (0xAARRGGBB), over n target
// pixels, without branches so that the compiler can do several at once. In each pixel the
// source is first tinted (c * m / 255), then blended: colour = src * a + dst * (1 - a), alpha =
// a + dst * (1 - a). Two channels are worked at a time, each in its own 16 bits: red and blue,
// then alpha (whose source counts as a full 255) and green. Fully opaque and fully clear
// pixels come out exactly as the source and the target.
inline void BlendRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n, uint32_t mod) {
  int x = 0;
#ifdef __SSE2__
  // The same sums four pixels at a time, a channel in each 16-bit lane.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod)), zero);
  auto div255 = [&](__m128i t) {
    t = _mm_add_epi16(t, round);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  auto half = [&](__m128i s, __m128i d) {
    s = div255(_mm_mullo_epi16(s, tint));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    s = _mm_or_si128(s, alphaLanes);
    return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  };
  const __m128i white = _mm_set1_epi32(-1);
  for (; x + 4 <= n; x += 4) {
    const __m128i s = in ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)) : white;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  const uint32_t ma = mod >> 24, mr = (mod >> 16) & 0xFF, mg = (mod >> 8) & 0xFF, mb = mod & 0xFF;
  for (; x < n; ++x) {
    const uint32_t q = in ? in[x] : 0xFFFFFFFFu;
    const uint32_t a = Div255((q >> 24) * ma);
    const uint32_t p = Div255(((q >> 16) & 0xFF) * mr) << 16 | Div255(((q >> 8) & 0xFF) * mg) << 8 | Div255((q & 0xFF) * mb);
    const uint32_t d = out[x], ia = 255 - a;
    const uint32_t rb = (p & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
    const uint32_t ag = (0xFF0000u | ((p >> 8) & 0xFFu)) * a + ((d >> 8) & 0xFF00FFu) * ia;
    out[x] = (Div255Pair(ag) << 8) | Div255Pair(rb);
  }
}

}  // namespace

void SdlRenderBackend::BlendInto(const SDL_Surface* src, int sx, int sy, const SDL_Rect& dst, const SDL_Rect& clip,
                                 Uint32 mod) {
  // Straight alpha, as SDL blends: colour = src * a + dst * (1 - a), alpha = a + dst * (1 - a),
  // with the source first tinted by mod. Every pixel is worked out on its own, so a clip only
  // chooses which pixels are written.
  const SDL_Rect r = Intersect(dst, clip);
  if (Empty(r)) return;
  FlushSdl();
  SDL_Surface* target = video_->surface;
  const uint32_t argbMod = (mod & 0xFF) << 24 | mod >> 8;
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + r.x;
    const Uint32* in = src ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                             (sy + y - dst.y) * src->pitch) + sx + (r.x - dst.x)
                           : nullptr;
    BlendRow(out, in, r.w, argbMod);
  }
}

void SdlRenderBackend::DrawOne(const Command& c, const SDL_Rect* damage) {
  Slot* slot = nullptr;
  if (c.texture >= 0) {
    slot = Find(c.texture);
    if (!slot) return;
  }
  if (damage) {
    const SDL_Rect clip = c.clipped ? Intersect(c.clip, *damage) : *damage;
    if (Empty(clip)) return;
    ApplyClip(1, clip);
  } else {
    ApplyClip(c.clipped, c.clip);
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  const bool upright = Upright(c.v);
  if (direct_ && upright && (!slot || slot->pixels)) {
    int flip = 0;
    const SDL_Rect dst = UprightRect(c.v, flip);
    SDL_Rect clip{0, 0, video_->surface->w, video_->surface->h};
    if (c.clipped) clip = Intersect(clip, c.clip);
    if (damage) clip = Intersect(clip, *damage);
    if (Empty(clip) || Empty(dst)) return;
    const Uint32 mod = Packed(c.v[0].color);
    if (!slot) {
      BlendInto(nullptr, 0, 0, dst, clip, mod);
      return;
    }
    const float u0 = std::min(c.v[0].tex_coord.x, c.v[1].tex_coord.x), u1 = std::max(c.v[0].tex_coord.x, c.v[1].tex_coord.x);
    const float v0 = std::min(c.v[0].tex_coord.y, c.v[3].tex_coord.y), v1 = std::max(c.v[0].tex_coord.y, c.v[3].tex_coord.y);
    const long sx = std::lround(u0 * slot->width), sy = std::lround(v0 * slot->height);
    const SDL_Rect src{int(sx), int(sy), int(std::lround(u1 * slot->width) - sx), int(std::lround(v1 * slot->height) - sy)};
    if (Empty(src) || src.x < 0 || src.y < 0 || src.x + src.w > slot->width || src.y + src.h > slot->height) return;
    if (flip == 0 && src.w == dst.w && src.h == dst.h) {
      BlendInto(slot->pixels, src.x, src.y, dst, clip, mod);
      return;
    }
    if (SDL_Surface* scaled = ScaledPixels({c.texture, src.x, src.y, src.w, src.h, dst.w, dst.h, flip}, slot->pixels)) {
      BlendInto(scaled, 0, 0, dst, clip, mod);
      return;
    }
  }
  sdlPending_ = true;
  if (!software_ || !slot || !upright) {
    if (slot) SetMod(slot->texture, slot->mod, 0xFFFFFFFF);  // the vertices carry the tint
    SDL_RenderGeometry(renderer_, slot ? slot->texture : nullptr, c.v, 4, kIndices, 6);
    return;
  }
  int flip = 0;
  const SDL_Rect dst = UprightRect(c.v, flip);
  const float u0 = std::min(c.v[0].tex_coord.x, c.v[1].tex_coord.x), u1 = std::max(c.v[0].tex_coord.x, c.v[1].tex_coord.x);
  const float v0 = std::min(c.v[0].tex_coord.y, c.v[3].tex_coord.y), v1 = std::max(c.v[0].tex_coord.y, c.v[3].tex_coord.y);
  const long sx = std::lround(u0 * slot->width), sy = std::lround(v0 * slot->height);
  const SDL_Rect src{int(sx), int(sy), int(std::lround(u1 * slot->width) - sx), int(std::lround(v1 * slot->height) - sy)};
  if (Empty(dst) || Empty(src)) return;
  const Uint32 mod = Packed(c.v[0].color);
  if (flip == 0 && src.w == dst.w && src.h == dst.h) {
    SetMod(slot->texture, slot->mod, mod);
    SDL_RenderCopy(renderer_, slot->texture, &src, &dst);
    return;
  }
  SDL_Texture* scaled = ScaledTexture({c.texture, src.x, src.y, src.w, src.h, dst.w, dst.h, flip}, slot->texture);
  if (!scaled) return;
  if (damage) ApplyClip(1, c.clipped ? Intersect(c.clip, *damage) : *damage);  // the target switch forgot it
  else ApplyClip(c.clipped, c.clip);
  Scaled& s = scaled_.find({c.texture, src.x, src.y, src.w, src.h, dst.w, dst.h, flip})->second;
  SetMod(scaled, s.mod, mod);
  SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
}

bool SdlRenderBackend::EnsureCanvas(int w, int h) {
  if (canvas_ && canvasW_ == w && canvasH_ == h) return true;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  screenValid_ = false;
  if (canvasFailed_ || w <= 0 || h <= 0) return false;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_) {
    eng::Log::Info(std::string("No kept canvas, every changed frame is drawn in full: ") + SDL_GetError());
    canvasFailed_ = true;
    return false;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  canvasW_ = w;
  canvasH_ = h;
  return true;
}

void SdlRenderBackend::FillClear(const SDL_Rect* r) {
  if (direct_) {
    FlushSdl();
    SDL_Surface* t = video_->surface;
    const Uint32 argb = (clear_ & 0xFF) << 24 | clear_ >> 8;
    SDL_SetClipRect(t, nullptr);  // SDL sets its own clip again before it next draws
    SDL_FillRect(t, r, argb);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Uint8(clear_ >> 24), Uint8(clear_ >> 16), Uint8(clear_ >> 8), Uint8(clear_));
  if (r) {
    ApplyClip(1, *r);
    SDL_RenderFillRect(renderer_, r);
  } else {
    ApplyClip(0, {});
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // solid quads blend like textured ones
}

void SdlRenderBackend::AddDamage(const SDL_Rect& add) {
  if (Empty(add)) return;
  // A few rectangles, each the union of the changes that touch it: redrawing a little more
  // than changed costs less than many small passes over the frame's quads.
  constexpr size_t kMaxRects = 8;
  constexpr int kSlack = 8;
  SDL_Rect r = add;
  for (;;) {
    const SDL_Rect grown{r.x - kSlack, r.y - kSlack, r.w + 2 * kSlack, r.h + 2 * kSlack};
    auto it = std::find_if(damage_.begin(), damage_.end(), [&](const SDL_Rect& d) { return !Empty(Intersect(d, grown)); });
    if (it == damage_.end()) break;
    r = Union(r, *it);
    *it = damage_.back();
    damage_.pop_back();
  }
  if (damage_.size() == kMaxRects) {
    size_t best = 0;
    int64_t bestCost = INT64_MAX;
    for (size_t i = 0; i < damage_.size(); ++i) {
      const int64_t cost = Area(Union(damage_[i], r)) - Area(damage_[i]);
      if (cost < bestCost) bestCost = cost, best = i;
    }
    r = Union(r, damage_[best]);
    damage_[best] = damage_.back();
    damage_.pop_back();
    AddDamage(r);
    return;
  }
  damage_.push_back(r);
}

void SdlRenderBackend::FindDamage(int w, int h) {
  damage_.clear();
  const size_t n = frameCmds_.size(), m = lastCmds_.size();
  frameHash_.resize(n);
  frameBounds_.resize(n);
  for (size_t j = 0; j < n; ++j) {
    frameHash_[j] = HashOf(&frameCmds_[j], sizeof(Command));
    frameBounds_[j] = Bounds(frameCmds_[j]);
  }
  hashedThisFrame_ = true;
  const SDL_Rect screen{0, 0, w, h};
  if (!screenValid_ || clear_ != lastClear_) {
    damage_.push_back(screen);
    return;
  }
  if (lastHash_.size() != m) {
    lastHash_.resize(m);
    for (size_t i = 0; i < m; ++i) lastHash_[i] = HashOf(&lastCmds_[i], sizeof(Command));
  }
  // The last frame's quads by hash, each chain in drawing order.
  size_t cap = 16;
  while (cap < 2 * m) cap *= 2;
  bucketHash_.assign(cap, 0);
  bucketHead_.assign(cap, -1);
  nextSame_.resize(m);
  lastKept_.assign(m, 0);
  auto bucket = [&](uint64_t hash) {
    size_t b = static_cast<size_t>(hash) & (cap - 1);
    while (bucketHead_[b] != -1 && bucketHash_[b] != hash) b = (b + 1) & (cap - 1);
    return b;
  };
  for (size_t i = m; i-- > 0;) {
    const size_t b = bucket(lastHash_[i]);
    nextSame_[i] = bucketHead_[b];
    bucketHead_[b] = static_cast<int>(i);
    bucketHash_[b] = lastHash_[i];
  }
  // What both frames draw in the same order leaves its pixels as they were; everything else
  // (quads that are new, gone, changed or drawn in another order) marks where it lies now
  // and where it lay.
  int lastMatched = -1;
  for (size_t j = 0; j < n; ++j) {
    const size_t b = bucket(frameHash_[j]);
    int k = bucketHead_[b];
    while (k >= 0 && k <= lastMatched) k = nextSame_[k];
    if (bucketHead_[b] >= 0) bucketHead_[b] = k < 0 ? -2 : k;  // -2: still taken, nothing left
    for (; k >= 0; k = nextSame_[k])
      if (std::memcmp(&lastCmds_[k], &frameCmds_[j], sizeof(Command)) == 0) break;
    if (k >= 0) {
      lastKept_[k] = 1;
      lastMatched = k;
    } else {
      AddDamage(Intersect(frameBounds_[j], screen));
    }
  }
  for (size_t i = 0; i < m; ++i)
    if (!lastKept_[i]) AddDamage(Intersect(Bounds(lastCmds_[i]), screen));
  // A quad that cannot be cut exactly is redrawn whole wherever part of it is.
  for (bool grew = true; grew;) {
    grew = false;
    for (SDL_Rect& d : damage_)
      for (size_t j = 0; j < n; ++j) {
        const SDL_Rect& b = frameBounds_[j];
        if (Empty(Intersect(b, d)) || Contains(d, b) || CutsExactly(frameCmds_[j])) continue;
        d = Union(d, b);
        grew = true;
      }
  }
}

void SdlRenderBackend::Compose() {
  if (composed_) return;
  composed_ = true;
  const bool sameClear = clear_ == lastClear_;
  if (screenValid_ && sameClear && frameCmds_.size() == lastCmds_.size() &&
      (frameCmds_.empty() ||
       std::memcmp(frameCmds_.data(), lastCmds_.data(), frameCmds_.size() * sizeof(Command)) == 0)) {
    lastFrameDrew_ = false;  // the target already shows exactly this
    redrawnPixels_ = 0;
    return;
  }
  lastFrameDrew_ = true;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool window = video_->window != nullptr;
  const bool kept = !window || EnsureCanvas(w, h);
  if (!kept) screenValid_ = false;
  drawTarget_ = window && kept ? canvas_ : nullptr;
  if (drawTarget_) {
    SDL_SetRenderTarget(renderer_, drawTarget_);
    appliedClipped_ = -1;
  }
  FindDamage(w, h);
  redrawnPixels_ = 0;
  const SDL_Rect screen{0, 0, w, h};
  const bool full = damage_.size() == 1 && Contains(damage_[0], screen);
  if (full) {
    FillClear(nullptr);
    for (const Command& c : frameCmds_) DrawOne(c, nullptr);
    redrawnPixels_ = Area(screen);
  } else {
    for (const SDL_Rect& d : damage_) {
      FillClear(&d);
      for (size_t j = 0; j < frameCmds_.size(); ++j)
        if (!Empty(Intersect(frameBounds_[j], d))) DrawOne(frameCmds_[j], &d);
      redrawnPixels_ += Area(Intersect(d, screen));
    }
  }
  screenValid_ = kept;
  FlushSdl();
  if (drawTarget_) {
    // The kept frame onto the window's back buffer.
    SDL_SetRenderTarget(renderer_, nullptr);
    drawTarget_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipped_ = 0;
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  }
}

void SdlRenderBackend::ComposeToRead() {
  // A window's target holds nothing readable once presented: an unchanged frame is drawn anyway.
  if (!composed_ && !video_->ReadableAnytime()) screenValid_ = false;
  Compose();
}

void SdlRenderBackend::Invalidate() { screenValid_ = false; }

void SdlRenderBackend::EndFrame() {
  Compose();
  if (!pendingScreenshot_.empty()) {
    WriteScreenshot(pendingScreenshot_);
    pendingScreenshot_.clear();
  }
  inFrame_ = false;
  // The last frame's hashes stay right when nothing was drawn (the quads are the same).
  if (hashedThisFrame_ && frameHash_.size() == frameCmds_.size())
    frameHash_.swap(lastHash_);
  else if (lastFrameDrew_)
    lastHash_.clear();
  frameCmds_.swap(lastCmds_);
  lastClear_ = clear_;
  if (!lastFrameDrew_) return;
  if (video_->window)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

namespace {

// The PNG is made in memory; the file is then written, flushed and closed with every step
// checked, so a full disk or a folder in the way is an error, not a silent loss.
bool WritePng(SDL_Surface* shot, const std::string& file, std::string* why) {
  std::vector<unsigned char> bytes;
  if (!EncodePng(shot, &bytes, why)) return false;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  if (!ok) *why = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    *why = std::strerror(errno);
  }
  return ok;
}

}  // namespace

bool SdlRenderBackend::SaveScreenshot(const std::string& file) {
  if (inFrame_) {
    ComposeToRead();
    return WriteScreenshot(file);
  }
  if (video_->ReadableAnytime()) return WriteScreenshot(file);
  // The presented frame cannot be read back: the next one is drawn in full, even unchanged.
  pendingScreenshot_ = file;
  screenValid_ = false;
  return true;
}

bool SdlRenderBackend::WriteScreenshot(const std::string& file) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // The screen is opaque whatever alpha the target kept.
    for (int y = 0; y < h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    ok = WritePng(shot, file, &why);
    if (!ok) eng::Log::Error("Cannot save screenshot " + file + ": " + why);
  } else {
    eng::Log::Error("Cannot save screenshot " + file + ": " + SDL_GetError());
  }
  SDL_FreeSurface(shot);
  return ok;
}

void SdlRenderBackend::TrimCaches() {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (!Find(it->first.texture) || frame_ - it->second.lastUsed > kTextIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      SDL_FreeSurface(it->second.pixels);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    const Slot* s = Find(it->second);
    if (!s || frame_ - s->lastUsed > kTextIdleFrames) {
      FreeTexture(it->second);
      it = textCache_.erase(it);
      // What is kept of earlier frames may show the freed text: start afresh.
      screenValid_ = false;
    } else {
      ++it;
    }
  }
}

bool SdlRenderBackend::LastFrameMatchesFreshDraw() {
  if (inFrame_ || !video_->ReadableAnytime()) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<uint32_t> kept, fresh;
  if (!ReadPixels(0, 0, w, h, kept)) return false;
  const std::vector<Command> again = lastCmds_;
  BeginFrame(eng::Color::Black());
  frameCmds_ = again;
  clear_ = lastClear_;
  screenValid_ = false;
  EndFrame();
  if (!ReadPixels(0, 0, w, h, fresh)) return false;
  for (size_t i = 0; i < kept.size(); ++i)
    if ((kept[i] ^ fresh[i]) & 0xFFFFFF) return false;
  return true;
}

bool SdlRenderBackend::ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& argb) {
  if (w <= 0 || h <= 0) return false;
  if (inFrame_) ComposeToRead();
  argb.resize(static_cast<size_t>(w) * h);
  const SDL_Rect r{x, y, w, h};
  return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) == 0;
}

bool SdlRenderBackend::ReadPixel(int x, int y, eng::Color& out) {
  if (inFrame_) ComposeToRead();
  Uint32 p = 0;
  const SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return false;
  out = eng::Color::Rgba((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
  return true;
}

}  // namespace sdl
