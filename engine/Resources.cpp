// Loading by resource path: JSON data, templates built into objects, textures and clips.
#include "engine/Resources.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

// Turns resource paths into parsed JSON, object trees, textures and clips, keeping the parsed or
// loaded results in maps by path. Templates go through LoadJson, then Build, whose recursive
// BuildNode creates objects and asks the component registry for each named type; Instantiate
// activates the tree only once it is complete. The registry map is a function-local static, so it
// exists by the time the first registration or lookup reaches it, whatever the order of static
// initialisation.
std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Map() {
  static std::map<std::string, Factory> map;
  return map;
}

Component* ComponentRegistry::Create(const std::string& type, GameObject* o) {
  auto it = Map().find(type);
  if (it == Map().end()) {
    // The caller gets null and carries on: BuildNode skips such a component and still builds the
    // rest of the node.
    Log::Error("unknown component type in data: " + type);
    return nullptr;
  }
  return it->second(o);
}

Resources::Resources(std::string root, RenderBackend* render) : root_(std::move(root)), render_(render) {}

bool Resources::Exists(const std::string& resourcePath) const {
  std::error_code ec;
  // The error_code overload does not throw for a file system error; it counts as not existing.
  return std::filesystem::exists(PathOf(resourcePath), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) const {
  std::ifstream in(PathOf(resourcePath), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const Json* Resources::LoadJson(const std::string& resourcePath) {
  if (auto it = json_.find(resourcePath); it != json_.end()) return &it->second;
  auto text = LoadText(resourcePath);
  if (!text) return nullptr;
  auto j = ParseJson(*text);
  if (!j) {
    Log::Error("not valid JSON: " + resourcePath);
    return nullptr;
  }
  // Map nodes do not move when others are added, so the returned pointer stays good while nested
  // templates load more files. Failures are not stored and are tried again on the next call.
  return &json_.emplace(resourcePath, std::move(*j)).first->second;
}

GameObject* Resources::Instantiate(const std::string& templatePath, GameObject* parent) {
  const Json* t = LoadJson(templatePath + ".json");
  if (!t) {
    Log::Error("template not found: " + templatePath);
    return nullptr;
  }
  GameObject* o = Build(*t, parent);
  if (o) Engine::Get().Activate(o);
  return o;
}

GameObject* Resources::Instantiate(const std::string& templatePath, GameObject* parent, const NodeFilter& keep) {
  const Json* t = LoadJson(templatePath + ".json");
  if (!t) {
    Log::Error("template not found: " + templatePath);
    return nullptr;
  }
  // Only the building is filtered: what the new components make in Awake is whole.
  const NodeFilter* outer = keep_;
  // Keeps only a pointer to the caller's filter, which must therefore outlive the build. The
  // previous filter is put back before Activate, so a filtered build running inside another one
  // leaves the outer filter in force.
  keep_ = &keep;
  GameObject* o = Build(*t, parent);
  keep_ = outer;
  if (o) Engine::Get().Activate(o);
  return o;
}

GameObject* Resources::Build(const Json& node, GameObject* parent) {
  // BuildNode's early returns all come back here, so a refused node still reaches the matching
  // EndBuild. Unlike Instantiate, this leaves activation to the caller.
  Engine::Get().BeginBuild();
  GameObject* o = BuildNode(node, parent, 0);
  Engine::Get().EndBuild();
  return o;
}

namespace {
Vec3 ReadVec3(const Json& j, Vec3 fallback) {
  float v[3] = {0, 0, 0};
  // Two numbers are enough: [5, 7] gives (5, 7, 0), with z from the zeroed array and not from the
  // fallback. A bad third value rejects the whole vector.
  if (!ReadFloats(j, v, 2) || (j.size() > 2 && !ReadFloats(j, v, 3))) return fallback;
  return {v[0], v[1], v[2]};
}
}  // namespace

GameObject* Resources::BuildNode(const Json& node, GameObject* parent, int depthGuard) {
  // Both template references and child nesting add a level, so a template that names itself stops
  // past depth 64 instead of recursing without end.
  if (!node.is_object() || depthGuard > 64) return nullptr;
  Engine& e = Engine::Get();
  GameObject* o = nullptr;
  if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    const Json* tj = LoadJson(t->get<std::string>() + ".json");
    if (!tj) {
      Log::Error("template not found: " + t->get<std::string>());
      return nullptr;
    }
    // The referenced template is built first and the fields below are applied over it: name,
    // position, scale, rotation and active state replace its own, while components and children
    // are added to those it already has.
    o = BuildNode(*tj, parent, depthGuard + 1);
    if (!o) return nullptr;
  } else {
    o = e.CreateObject(FieldOr<std::string>(node, "name", "GameObject"), parent);
  }
  if (auto n = node.find("name"); n != node.end() && n->is_string()) o->name = n->get<std::string>();
  if (auto p = node.find("pos"); p != node.end()) o->localPosition = ReadVec3(*p, o->localPosition);
  if (auto s = node.find("scale"); s != node.end()) {
    float xy[2];
    // A single number scales both axes: 2 gives (2, 2). A value that is neither a number nor a
    // readable pair leaves the scale alone.
    if (const auto f = AsFloat(*s)) o->localScale = {*f, *f};
    else if (ReadFloats(*s, xy, 2)) o->localScale = {xy[0], xy[1]};
  }
  if (auto r = node.find("rot"); r != node.end())
    if (const auto f = AsFloat(*r)) o->localRotation = *f;
  if (auto a = node.find("active"); a != node.end() && a->is_boolean()) o->SetActive(a->get<bool>());
  if (auto c = node.find("components"); c != node.end() && c->is_array())
    for (const Json& cj : *c) {
      std::string type = FieldOr<std::string>(cj, "type", "");
      Component* comp = ComponentRegistry::Create(type, o);
      if (!comp) continue;
      // Set before Configure, so a component already has its enabled state when it reads its data.
      if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) comp->enabled = en->get<bool>();
      comp->Configure(cj);
    }
  // The filter is asked about child nodes, not the root, and a refusal drops that child's whole
  // subtree. A child that fails to build is left out without failing its parent.
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (const Json& cj : *ch)
      if (!keep_ || (*keep_)(cj)) BuildNode(cj, o, depthGuard + 1);
  return o;
}

TextureHandle Resources::LoadTexture(const std::string& resourcePath) {
  if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
  std::string file = PathOf(resourcePath);
  std::error_code ec;
  // A path that exists as given is used unchanged; otherwise "cards/back" tries cards/back.png,
  // then cards/back.jpg.
  if (!std::filesystem::exists(file, ec)) {
    for (const char* ext : {".png", ".jpg"})
      if (std::filesystem::exists(file + ext, ec)) {
        file += ext;
        break;
      }
  }
  TextureHandle h = render_ ? render_->LoadTexture(file) : TextureHandle{};
  if (!h.valid()) Log::Warning("texture not found: " + resourcePath);
  // Invalid handles are stored too, so a missing texture is searched for and warned about once per
  // path.
  textures_[resourcePath] = h;
  return h;
}

std::vector<std::pair<std::string, TextureHandle>> Resources::LoadAllTextures(const std::string& folder) {
  std::vector<std::pair<std::string, TextureHandle>> out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(PathOf(folder), ec))
    if (entry.is_regular_file() && (entry.path().extension() == ".png" || entry.path().extension() == ".jpg"))
      files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the result the same on every file system.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::string stem = f.stem().string();
    // The extension stays in the path, so a.png and a.jpg load separately, though both are listed
    // as "a".
    out.emplace_back(stem, LoadTexture(folder + "/" + f.filename().string()));
  }
  return out;
}

std::shared_ptr<const AnimationClip> Resources::LoadClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const Json* j = LoadJson("Clips/" + name + ".json");
  if (!j) {
    Log::Error("clip not found: " + name);
    return nullptr;
  }
  auto clip = AnimationClip::FromJson(name, *j);
  clips_[name] = clip;
  return clip;
}

}  // namespace eng
