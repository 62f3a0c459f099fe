// Resources by path under the asset folder: object templates and scenes (JSON that names
// registered component types), textures, whole texture folders and animation clips.
#pragma once

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Render.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AnimationClip;

// Component types that templates may name ("type": "UISprite").
class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject*)>;
  template <class T>
  static void Register(const std::string& type) {
    Map()[type] = [](GameObject* o) -> Component* { return o->AddComponent<T>(); };
  }
  static Component* Create(const std::string& type, GameObject* o);
  static bool Has(const std::string& type) { return Map().count(type) > 0; }

 private:
  static std::map<std::string, Factory>& Map();
};

class Resources {
 public:
  Resources(std::string root, RenderBackend* render);

  const std::string& Root() const { return root_; }
  std::string PathOf(const std::string& resourcePath) const { return root_ + "/" + resourcePath; }
  bool Exists(const std::string& resourcePath) const;
  // The text of a file; nullopt when missing.
  std::optional<std::string> LoadText(const std::string& resourcePath) const;
  // A JSON file (cached); nullptr when missing or not JSON (logged).
  const Json* LoadJson(const std::string& resourcePath);

  // Makes an object tree from the template "<path>.json" under parent; nullptr when missing.
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
  // The same, leaving out every child node (at any level) for which keep says no: a part of a
  // template that is built later, when it is first needed, from the template's own node.
  using NodeFilter = std::function<bool(const Json& node)>;
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent, const NodeFilter& keep);
  // Builds objects described by node data (a scene's objects, a template's root).
  GameObject* Build(const Json& node, GameObject* parent);

  TextureHandle LoadTexture(const std::string& resourcePath);
  // Every image of a folder, by file name without extension, sorted by name.
  std::vector<std::pair<std::string, TextureHandle>> LoadAllTextures(const std::string& folder);
  // A clip "<name>" from Clips/<name>.json (cached); nullptr when missing.
  std::shared_ptr<const AnimationClip> LoadClip(const std::string& name);

 private:
  GameObject* BuildNode(const Json& node, GameObject* parent, int depthGuard);
  std::string root_;
  RenderBackend* render_;
  const NodeFilter* keep_ = nullptr;  // while a filtered template is built
  std::map<std::string, Json> json_;
  std::map<std::string, TextureHandle> textures_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace eng
