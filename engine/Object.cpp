// Scene objects and components: hierarchy, activation, routines and methods by name.
#include "engine/Object.h"

#include "engine/Engine.h"

#include <algorithm>

namespace eng {

// Keeps the object tree and the active state of its components in step. Changes made by SetActive
// or SetParent go through PropagateActive, which flags the whole subtree and then has the engine
// wake it; going inactive stops routines and calls OnDisable on the way down. Parents own their
// children and objects own their components, while the engine owns the roots and the running
// routines. Destroying only marks a subtree here, so lookups skip marked objects until they are
// deleted.
Component::Component() : alive_(std::make_shared<char>(0)) {}
Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
  return enabled && !destroyed_ && gameObject && gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  // Before Awake, or under an inactive object, only the wish is stored and no hook runs.
  if (!gameObject || !gameObject->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (on && !enabledCalled_) {
    // Set before the hook runs, so that OnEnable and OnDisable stay paired even if the hook calls
    // SetEnabled again.
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine r) {
  // Needs an active object but does not look at enabled, so a disabled component can still start
  // routines. Id 0 means nothing was started.
  if (!r || destroyed_ || !gameObject || !gameObject->activeInHierarchy()) return 0;
  RoutineId id = Engine::Get().AddRoutine(this, std::move(r));
  if (id) routines_.push_back(id);
  return id;
}

void Component::StopRoutine(RoutineId id) {
  if (!id) return;
  Engine::Get().StopRoutine(id);
  std::erase(routines_, id);
}

void Component::StopAllRoutines() {
  if (routines_.empty() || !Engine::Exists()) return;
  for (RoutineId id : routines_) Engine::Get().StopRoutine(id);
  routines_.clear();
}

bool Component::IsRoutineRunning(RoutineId id) const { return id && Engine::Get().IsRoutineRunning(id); }

void Component::BindMethod(std::string name, std::function<void(const std::string&)> fn) {
  methods_[std::move(name)] = std::move(fn);
}

bool Component::InvokeMethod(std::string_view name, const std::string& arg) {
  auto it = methods_.find(std::string(name));
  if (it == methods_.end() || destroyed_) return false;
  auto fn = it->second;  // the method may rebind itself
  fn(arg);
  return true;
}

GameObject::GameObject(std::string n) : name(std::move(n)), alive_(std::make_shared<char>(0)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::CreateChild(std::string childName) {
  return Engine::Get().CreateObject(std::move(childName), this);
}

// Ownership moves between the child lists, or the engine's root list when a parent is null. Local
// position is untouched, so the world position follows the new parent.
void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  Engine& e = Engine::Get();
  auto& from = parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<GameObject>>&>(e.Roots());
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  // Nothing has been changed yet, so an object missing from its expected list stays as it was.
  if (it == from.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  auto& to = newParent ? newParent->children_ : const_cast<std::vector<std::unique_ptr<GameObject>>&>(e.Roots());
  to.push_back(std::move(self));
  PropagateActive(newParent ? newParent->activeInHierarchy_ : true);
}

// A root reports 0 whatever its place among the roots. Destroyed siblings still in the list are
// counted.
int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  SetHierarchyFlag(now);
  // The whole subtree is active before anything of it wakes, so Awake can bind by name.
  if (now) Engine::Get().Activate(this);
}

void GameObject::SetHierarchyFlag(bool now) {
  // A child switched off by its own activeSelf_ stops the walk here, so its subtree stays inactive
  // when an ancestor is switched on.
  if (now == activeInHierarchy_ || (now && !activeSelf_)) return;
  activeInHierarchy_ = now;
  if (!now) {
    // Going inactive: everything below is disabled and its routines stop.
    for (auto& c : components_) {
      c->StopAllRoutines();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (auto& ch : children_) ch->SetHierarchyFlag(now);
}

void GameObject::MarkDestroyed() {
  if (destroyed_) return;
  // OnDisable runs before destroyed_ is set, so the hook still sees a live component and object.
  // Children follow after their parent.
  for (auto& c : components_) {
    c->StopAllRoutines();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    c->destroyed_ = true;
  }
  destroyed_ = true;
  activeInHierarchy_ = false;
  for (auto& ch : children_) ch->MarkDestroyed();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, uint8_t ticks) {
  Component* raw = c.get();
  // The back pointer must be set before Register and Activate are handed the component. On an
  // inactive object, waking waits until the object becomes active.
  raw->gameObject = this;
  raw->ticks_ = ticks;
  components_.push_back(std::move(c));
  Engine::Get().Register(raw);
  if (activeInHierarchy_) Engine::Get().Activate(this);
  return raw;
}

// Walks one direct child per path part: "a/b" finds child a, then b beneath it. An empty path
// returns this object, and inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

// Depth first: a match deep under the first child wins over a direct second child of the same
// name.
GameObject* GameObject::FindDeep(std::string_view childName) const {
  for (auto& ch : children_) {
    if (ch->destroyed_) continue;
    if (ch->name == childName) return ch.get();
    if (auto* f = ch->FindDeep(childName)) return f;
  }
  return nullptr;
}

Affine GameObject::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so the local transform applies first and the root's
  // last.
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 GameObject::WorldPosition() const {
  Vec2 p = WorldMatrix().Apply({0, 0});
  // Depth is a plain sum, unaffected by scale or rotation: z 1 under parents at 2 and 3 gives 6.
  float z = localPosition.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->localPosition.z;
  return {p.x, p.y, z};
}

void GameObject::SetWorldPosition(Vec3 p) {
  Affine inv = parent_ ? parent_->WorldMatrix().Inverse() : Affine{};
  Vec2 l = inv.Apply({p.x, p.y});
  // Only x and y are converted; p.z is ignored and the local depth is kept.
  localPosition = {l.x, l.y, localPosition.z};
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
  bool any = false;
  // Indexing with a fresh size each turn tolerates a method that adds components, and |= still
  // calls the rest after one has answered.
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->InvokeMethod(method, arg);
  return any;
}

}  // namespace eng
