// Reading the atlas index written by the art generator.
#include "ui/Atlas.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace ui {

// Turns the index JSON into a table of named rectangles and hands out page textures, requesting
// each on first use. Load comes first and sizes pageFiles_, pages_ and loaded_ together, so one
// index fits all three. Page fills the last two from a const method, which is why they are
// mutable.
Atlas& Atlas::Main() {
  static Atlas atlas;
  return atlas;
}

bool Atlas::Load(const std::string& indexPath) {
  auto& res = eng::Engine::Get().resources();
  const eng::Json* j = res.LoadJson(indexPath);
  // Cleared before the null test, so a failed load leaves no old sprites behind. Pointers from
  // earlier Find calls become invalid here.
  sprites_.clear();
  pages_.clear();
  pageFiles_.clear();
  loaded_.clear();
  if (!j) {
    eng::Log::Warning("atlas index not found: " + indexPath);
    return false;
  }
  // Without a slash, npos + 1 wraps to 0 and dir is empty; "Atlas/atlas.json" gives "Atlas/".
  std::string dir = indexPath.substr(0, indexPath.find_last_of('/') + 1);
  scale_ = eng::FieldOr(*j, "scale", 1.f);
  if (auto p = j->find("pages"); p != j->end() && p->is_array())
    for (auto& name : *p) pageFiles_.push_back(dir + name.get<std::string>());
  pages_.assign(pageFiles_.size(), eng::TextureHandle{});
  loaded_.assign(pageFiles_.size(), false);
  if (auto s = j->find("sprites"); s != j->end() && s->is_object())
    for (auto it = s->begin(); it != s->end(); ++it) {
      const eng::Json& v = it.value();
      SpriteInfo info;
      info.page = eng::FieldOr(v, "page", 0);
      info.rect = {eng::FieldOr(v, "x", 0.f), eng::FieldOr(v, "y", 0.f), eng::FieldOr(v, "w", 0.f),
                   eng::FieldOr(v, "h", 0.f)};
      if (auto b = v.find("border"); b != v.end() && b->is_array() && b->size() == 4 && eng::ReadFloats(*b, info.border, 4)) {
        info.sliced = true;
      }
      // With two pages, a sprite on page 2 is left out, so Find returns null for it.
      if (info.page < 0 || info.page >= static_cast<int>(pageFiles_.size())) continue;
      sprites_[it.key()] = info;
    }
  return true;
}

const eng::TextureHandle& Atlas::Page(int i) const {
  static const eng::TextureHandle none{};
  if (i < 0 || i >= static_cast<int>(pages_.size())) return none;
  if (!loaded_[i]) {
    // Set before loading, so a page that fails is not requested again at every draw.
    loaded_[i] = true;
    pages_[i] = eng::Engine::Get().resources().LoadTexture(pageFiles_[i]);
  }
  return pages_[i];
}

int Atlas::LoadedPages() const { return static_cast<int>(std::count(loaded_.begin(), loaded_.end(), true)); }

const SpriteInfo* Atlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

float Atlas::WidthOf(const std::string& name) const {
  auto* s = Find(name);
  // A sprite 128 pixels wide at scale 2 measures 64 units.
  return s ? s->rect.w / scale_ : 0.f;
}

float Atlas::HeightOf(const std::string& name) const {
  auto* s = Find(name);
  return s ? s->rect.h / scale_ : 0.f;
}

std::vector<std::string> Atlas::NamesWithPrefix(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto& [name, info] : sprites_)
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  // The map has no order of its own. Sorting is by text, so "run10" comes before "run2" unless
  // numbers are padded.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace ui
