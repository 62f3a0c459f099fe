// The SDL renderer: texture table with generation-checked ids, the text cache, frames recorded
// and drawn over a cached bottom layer (or not at all when unchanged), and PNG screenshots.
#include "platform/sdl/SdlRender.h"

#include "engine/Log.h"
#include "platform/sdl/ImageFile.h"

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

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<Video> video, const std::string& assetRoot)
    : video_(std::move(video)), renderer_(video_->renderer), text_(assetRoot) {}

SdlRenderBackend::~SdlRenderBackend() {
  for (Layer* l : {&base_, &top_})
    if (l->texture) SDL_DestroyTexture(l->texture);
  for (Slot& s : slots_)
    if (s.texture) SDL_DestroyTexture(s.texture);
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
  return (s.generation << kSlotBits) | index;
}

void SdlRenderBackend::FreeTexture(int id) {
  Slot* s = Find(id);
  if (!s) return;
  SDL_DestroyTexture(s->texture);
  s->texture = nullptr;
  s->generation = static_cast<uint16_t>((s->generation + 1) & kGenerationMask);
  freeSlots_.push_back(id & kSlotMask);
}

eng::TextureHandle SdlRenderBackend::LoadTexture(const std::string& file) {
  if (auto it = files_.find(file); it != files_.end()) return it->second;
  int fw = 0, fh = 0;
  if (SDL_Texture* t = LoadBledTexture(renderer_, file, &fw, &fh)) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const eng::TextureHandle fast{AddTexture(t, fw, fh), fw, fh};
    files_.emplace(file, fast);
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
  }
  SDL_FreeSurface(surface);
  return h;
}

void SdlRenderBackend::BeginFrame(eng::Color clear) {
  ++frame_;
  inFrame_ = true;
  composed_ = false;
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
    Draw(&cmd, &cmd + 1);
    lastFrameDrew_ = true;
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

void SdlRenderBackend::ApplyClip(const Command& c) {
  if (appliedClipped_ == c.clipped &&
      (!c.clipped || std::memcmp(&appliedClip_, &c.clip, sizeof(SDL_Rect)) == 0))
    return;
  SDL_RenderSetClipRect(renderer_, c.clipped ? &c.clip : nullptr);
  appliedClipped_ = c.clipped;
  appliedClip_ = c.clip;
}

void SdlRenderBackend::Draw(const Command* begin, const Command* end) {
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // solid quads blend like textured ones
  for (const Command* c = begin; c != end; ++c) {
    SDL_Texture* texture = nullptr;
    if (c->texture >= 0) {
      const Slot* s = Find(c->texture);
      if (!s) continue;
      texture = s->texture;
    }
    ApplyClip(*c);
    SDL_RenderGeometry(renderer_, texture, c->v, 4, kIndices, 6);
  }
}

bool SdlRenderBackend::EnsureLayers(int w, int h) {
  if (base_.texture && layerW_ == w && layerH_ == h) return true;
  for (Layer* l : {&base_, &top_}) {
    if (l->texture) SDL_DestroyTexture(l->texture);
    *l = {};
  }
  if (layersFailed_ || w <= 0 || h <= 0) return false;
  for (Layer* l : {&base_, &top_}) {
    l->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!l->texture) {
      eng::Log::Info(std::string("No cached layers, every changed frame is drawn in full: ") + SDL_GetError());
      layersFailed_ = true;
      return EnsureLayers(0, 0);
    }
    SDL_SetTextureBlendMode(l->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(l->texture, SDL_ScaleModeNearest);
  }
  layerW_ = w;
  layerH_ = h;
  return true;
}

void SdlRenderBackend::ClearTarget() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  appliedClipped_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Uint8(clear_ >> 24), Uint8(clear_ >> 16), Uint8(clear_ >> 8), Uint8(clear_));
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Build(Layer& layer, const Layer* base, size_t from, size_t to) {
  SDL_SetRenderTarget(renderer_, layer.texture);
  appliedClipped_ = -1;
  if (base) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClipped_ = 0;
    SDL_RenderCopy(renderer_, base->texture, nullptr, nullptr);
  } else if (from == 0) {
    ClearTarget();
  }
  Draw(frameCmds_.data() + from, frameCmds_.data() + to);
  layer.len = to;
  layer.valid = true;
  SDL_SetRenderTarget(renderer_, nullptr);
  appliedClipped_ = -1;
}

void SdlRenderBackend::Compose() {
  if (composed_) return;
  composed_ = true;
  const bool sameClear = clear_ == lastClear_;
  if (screenValid_ && sameClear && frameCmds_.size() == lastCmds_.size() &&
      (frameCmds_.empty() ||
       std::memcmp(frameCmds_.data(), lastCmds_.data(), frameCmds_.size() * sizeof(Command)) == 0)) {
    lastFrameDrew_ = false;  // the target already shows exactly this
    return;
  }
  lastFrameDrew_ = true;
  // How far this frame agrees with the last one: everything below the first change can come
  // from the cached layer.
  size_t same = 0;
  if (sameClear) {
    const size_t n = std::min(frameCmds_.size(), lastCmds_.size());
    while (same < n && std::memcmp(&frameCmds_[same], &lastCmds_[same], sizeof(Command)) == 0) ++same;
  }
  if (!sameClear) base_.valid = top_.valid = false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (same == 0 || !EnsureLayers(w, h)) {
    // Changed from the bottom up: nothing to keep.
    base_.valid = top_.valid = false;
    ClearTarget();
    Draw(frameCmds_.data(), frameCmds_.data() + frameCmds_.size());
    return;
  }
  if (top_.valid && top_.len <= same) {
    if (same > top_.len) Build(top_, nullptr, top_.len, same);  // the part above it stayed put too
  } else if (base_.valid && base_.len <= same) {
    Build(top_, &base_, base_.len, same);
  } else {
    // The change reaches below the base layer: what stays is the new base.
    Build(base_, nullptr, 0, same);
    Build(top_, &base_, same, same);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  appliedClipped_ = 0;
  SDL_RenderCopy(renderer_, top_.texture, nullptr, nullptr);
  Draw(frameCmds_.data() + top_.len, frameCmds_.data() + frameCmds_.size());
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
  frameCmds_.swap(lastCmds_);
  lastClear_ = clear_;
  if (!lastFrameDrew_) return;
  screenValid_ = true;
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
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    const Slot* s = Find(it->second);
    if (!s || frame_ - s->lastUsed > kTextIdleFrames) {
      FreeTexture(it->second);
      it = textCache_.erase(it);
      // What is kept of earlier frames may show the freed text: start afresh.
      base_.valid = top_.valid = false;
      screenValid_ = false;
    } else {
      ++it;
    }
  }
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
