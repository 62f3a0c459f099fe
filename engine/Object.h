// Scene objects and the components that give them behaviour, with their lifecycle calls.
#pragma once

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Engine;

using RoutineId = uint64_t;

// Which per-frame calls a component type needs; lets the engine skip empty ones.
enum TickFlags : uint8_t { kTickUpdate = 1, kTickLate = 2, kTickFixed = 4, kTickAll = 7 };

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Reads the component's fields from template or scene data, before Awake.
  virtual void Configure(const Json& /*data*/) {}
  // Clips animate properties other than the transform through this (alpha, colour, size).
  virtual bool SetAnimatedProperty(std::string_view /*prop*/, float /*value*/) { return false; }

  GameObject* gameObject = nullptr;
  bool enabled = true;

  bool IsActiveAndEnabled() const;
  void SetEnabled(bool on);
  template <class T> T* GetComponent() const;

  // Runs the routine at once up to its first wait; it stops with this object.
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Methods callable by name: messages (SendMessage) and clip events.
  void BindMethod(std::string name, std::function<void(const std::string&)> fn);
  bool InvokeMethod(std::string_view name, const std::string& arg);

  // Liveness token for handles that must detect a destroyed component.
  std::weak_ptr<char> AliveToken() const { return alive_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Engine;
  std::shared_ptr<char> alive_;
  std::unordered_map<std::string, std::function<void(const std::string&)>> methods_;
  std::vector<RoutineId> routines_;
  uint8_t ticks_ = kTickAll;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
};

// A pointer to an object or component that knows when its target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p) {  // NOLINT: implicit on purpose
    if (p) tok_ = p->AliveToken();
  }
  T* get() const { return (p_ && !tok_.expired()) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<char> tok_;
};

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  Vec3 localPosition;
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees about z, counter-clockwise

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* CreateChild(std::string childName);
  // Moves this object under newParent (nullptr: a scene root), keeping its local transform.
  void SetParent(GameObject* newParent);
  int SiblingIndex() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  template <class T, class... A>
  T* AddComponent(A&&... args);
  Component* AddComponent(std::unique_ptr<Component> c, uint8_t ticks = kTickAll);
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by a path of child names ("Panel/Button"); nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // The first descendant with that name, depth first, inactive ones included.
  GameObject* FindDeep(std::string_view childName) const;
  // The T on that descendant; nullptr when either is missing (screens bind their widgets so).
  template <class T>
  T* FindDeepComponent(std::string_view childName) const {
    GameObject* o = FindDeep(childName);
    return o ? o->GetComponent<T>() : nullptr;
  }

  Affine LocalMatrix() const { return Affine::Make({localPosition.x, localPosition.y}, localScale, localRotation); }
  Affine WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);

  // Calls the named method on every component of this object that binds it.
  bool SendMessage(std::string_view method, const std::string& arg = {});

  bool dontDestroyOnLoad = false;
  bool IsDestroyed() const { return destroyed_; }
  std::weak_ptr<char> AliveToken() const { return alive_; }

 private:
  friend class Engine;
  void PropagateActive(bool parentActive);
  void SetHierarchyFlag(bool now);
  void MarkDestroyed();
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> alive_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool notified_ = false;  // its components have had OnDestroy; deleted at the end of the frame
};

// Which of the per-frame calls T overrides (a component that ticks nothing costs nothing).
template <class T>
constexpr uint8_t TicksOf() {
  uint8_t f = 0;
  if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kTickUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kTickLate;
  if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kTickFixed;
  return f;
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...), TicksOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace eng
