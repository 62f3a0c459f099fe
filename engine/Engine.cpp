// The frame loop in its fixed order, object bookkeeping, routines and scene loading.
#include "engine/Engine.h"

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace eng {

namespace {
// Owns the object tree and runs each frame in a fixed order, from clock and input through fixed
// steps, updates and routines to clean-up and scene change. The frame lists hold raw pointers to
// components inside that tree, so Destroy just marks an object; EndOfFrame later calls OnDestroy,
// drops the pointers and only then frees it. A requested scene is likewise built at the end of a
// frame. The running engine is reached through g_engine.
Engine* g_engine = nullptr;
TimeState g_idleTime;  // time seen when no engine runs
// Raised by each constructor and never lowered, so a changed value means that another engine has
// been built since.
int g_generation = 0;
}  // namespace

// The reference points into the current engine, so it must not be kept beyond that engine's life.
TimeState& Time() { return g_engine ? g_engine->time : g_idleTime; }

// Needs a running engine; Exists tells whether there is one.
Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }
int Engine::Generation() { return g_generation; }

Engine::Engine(EngineServices s)
    : device(s.device),
      screenWidth(s.screenWidth),
      screenHeight(s.screenHeight),
      clock_(std::move(s.clock)),
      prefs_(std::move(s.prefs)),
      audio_(std::move(s.audio)),
      host_(std::move(s.host)),
      render_(std::move(s.render)) {
  if (!clock_) clock_ = MakeSystemClock();
  if (!prefs_) prefs_ = std::make_unique<MemoryStore>();
  if (!audio_) audio_ = std::make_unique<RecordingAudio>();
  if (!host_) host_ = std::make_unique<RecordingHost>();
  if (!render_) render_ = MakeNullRenderBackend();
  resources_ = std::make_unique<Resources>(s.assetRoot, render_.get());
  g_engine = this;
  ++g_generation;
  RegisterEngineComponents();
}

// The order matters: everything is marked destroyed, routines end while their owners still exist,
// and OnDestroy reaches every component before any object is freed.
Engine::~Engine() {
  for (auto& r : roots_) r->MarkDestroyed();
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  updates_.clear();
  lates_.clear();
  fixeds_.clear();
  all_.clear();
  pendingStart_.clear();
  // Every component hears of its end, not only those on root objects: they unhook themselves
  // from process-wide holders (the text table's listeners, class-wide references).
  std::vector<GameObject*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->OnDestroy();
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  roots_.clear();
  // A later engine may have taken g_engine over, and then it stays.
  if (g_engine == this) g_engine = nullptr;
}

void Engine::AddInputHandler(InputHandler* h) { inputHandlers_.push_back(h); }
void Engine::RemoveInputHandler(InputHandler* h) { std::erase(inputHandlers_, h); }

// The parent, or roots_, owns the new object; the returned pointer is borrowed. Nothing is awoken
// here, that is left to Activate.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    roots_.push_back(std::move(obj));
  return raw;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  obj->MarkDestroyed();
  anyDestroyed_ = true;
}

// The flag goes on the topmost ancestor because a scene change looks only at roots.
void Engine::DontDestroyOnLoad(GameObject* obj) {
  while (obj && obj->parent_) obj = obj->parent_;
  if (obj) obj->dontDestroyOnLoad = true;
}

GameObject* Engine::FindObject(std::string_view name) const {
  const GameObject* found = nullptr;
  ForEachObject([&](const GameObject* o) {
    if (o->name == name) found = o;
    return found != nullptr;
  });
  return const_cast<GameObject*>(found);
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method, const std::string& arg) {
  GameObject* o = FindObject(objectName);
  return o && o->SendMessage(method, arg);
}

void Engine::Register(Component* c) {
  all_.push_back(c);
  if (c->ticks_ & kTickUpdate) updates_.push_back(c);
  if (c->ticks_ & kTickLate) lates_.push_back(c);
  if (c->ticks_ & kTickFixed) fixeds_.push_back(c);
}

void Engine::OnAwoken(Component* c) { pendingStart_.push_back(c); }

void Engine::Activate(GameObject* root) {
  if (building_ > 0 || !root->activeInHierarchy_) return;
  // Awake for the whole active subtree first, then OnEnable, top down.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    order.push_back(o);
    // Pushed in reverse so that children are popped in list order, each after its parent.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // The flags are tested again here since an earlier Awake may have switched the object off or
      // destroyed it. awoken_ is set before the call, so a nested Activate does not awaken the
      // component twice.
      if (!c->awoken_ && !c->destroyed_ && o->activeInHierarchy_) {
        c->awoken_ = true;
        OnAwoken(c);
        c->Awake();
      }
    }
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ && c->enabled && !c->enabledCalled_ && !c->destroyed_ && o->activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    }
}

// Release hands over the coroutine handle, so it must be either destroyed or stored here. The
// routine runs at once up to its first wait; one that finishes within that run returns 0 and is
// never listed.
RoutineId Engine::AddRoutine(Component* owner, Routine r) {
  Routine::Handle h = r.Release();
  if (AdvanceRoutine(h, RoutinePhase::Frame)) {
    h.destroy();
    return 0;
  }
  RoutineId id = nextRoutine_++;
  routines_.push_back({id, owner, h, false});
  return id;
}

// Only marks, since a routine may stop itself and a coroutine must not be destroyed while it runs.
// CompactRoutines destroys it later.
void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.dead = true;
}

bool Engine::IsRoutineRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r.id == id) return !r.dead;
  return false;
}

void Engine::RunRoutines(RoutinePhase phase) {
  // Routines added during the pass wait for the next one; AddRoutine has already run them to their
  // first wait.
  const size_t n = routines_.size();
  bool finishedAny = false;
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    // Copied out because the routine may add others, which can move the entries of routines_ in
    // memory.
    Routine::Handle h = routines_[i].h;
    if (AdvanceRoutine(h, phase)) {
      routines_[i].dead = true;
      finishedAny = true;
    }
  }
  if (finishedAny) CompactRoutines();
}

// Destroys dead routines and closes the gaps, keeping the order of the rest. It reaches into the
// owner, so an owner must be alive or null here.
void Engine::CompactRoutines() {
  size_t w = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].dead) {
      if (Component* o = routines_[i].owner) std::erase(o->routines_, routines_[i].id);
      routines_[i].h.destroy();
    } else {
      routines_[w++] = routines_[i];
    }
  }
  routines_.resize(w);
}

void Engine::CallStarts() {
  if (pendingStart_.empty()) return;
  // Works on a copy because Start may create components that join pendingStart_; those wait for
  // the next call.
  snapshot_.assign(pendingStart_.begin(), pendingStart_.end());
  pendingStart_.clear();
  for (Component* c : snapshot_) {
    if (c->destroyed_ || c->started_) continue;
    if (c->enabled && c->gameObject->activeInHierarchy_) {
      c->started_ = true;
      c->Start();
    } else {
      pendingStart_.push_back(c);  // starts when it first runs
    }
  }
}

void Engine::Frame(double dt) {
  time.unscaledDeltaTime = dt;
  // With a timeScale of 0 game time and fixed steps stand still, while input, the clock and
  // realtimeSinceStartup go on.
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  time.realtimeSinceStartup += dt;
  ++time.frameCount;
  clock_->OnFrame(dt);

  // Input: this frame's pointer and key events, to the state and the handlers.
  input.pointerDownThisFrame = input.pointerUpThisFrame = false;
  input.keysDownThisFrame.clear();
  // Events queued while the handlers run land in the emptied pendingInput_ and wait for the next
  // frame.
  inputSnapshot_.swap(pendingInput_);
  pendingInput_.clear();
  for (const InputEvent& e : inputSnapshot_) {
    input.lastInputTime = time.realtimeSinceStartup;
    switch (e.type) {
      case InputType::PointerDown:
        input.pointer = e.pos;
        input.pointerHeld = true;
        input.pointerDownThisFrame = true;
        break;
      case InputType::PointerMove: input.pointer = e.pos; break;
      case InputType::PointerUp:
        input.pointer = e.pos;
        input.pointerHeld = false;
        input.pointerUpThisFrame = true;
        break;
      case InputType::KeyDown: input.keysDownThisFrame.push_back(e); break;
      case InputType::KeyUp: break;
    }
    for (size_t i = 0; i < inputHandlers_.size(); ++i) inputHandlers_[i]->OnInput(e);
  }
  inputSnapshot_.clear();

  // Fixed steps, as many as are due (a new component starts before its first step).
  CallStarts();
  fixedAccumulator_ += time.deltaTime;
  // What is left over carries into the next frame: a step of 0.02 and a frame of 0.05 give two
  // steps and leave 0.01. The 1e-9 lets a sum that rounding left just short still count as a step.
  while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    ++time.fixedStepCount;
    time.fixedTime += time.fixedDeltaTime;
    const size_t n = fixeds_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixeds_[i];
      if (c->started_ && !c->destroyed_ && c->enabled && c->gameObject->activeInHierarchy_) c->FixedUpdate();
    }
    RunRoutines(RoutinePhase::Fixed);
  }

  // Start, then Update.
  CallStarts();
  {
    // Components added during the loop are not updated until the next frame. Destroyed ones stay
    // in the list until the frame ends, so each call tests for them.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updates_[i];
      if (c->started_ && !c->destroyed_ && c->enabled && c->gameObject->activeInHierarchy_) c->Update();
    }
  }
  // Routines waiting on a frame, seconds or a condition.
  RunRoutines(RoutinePhase::Frame);
  // LateUpdate, after every Update of the frame.
  {
    const size_t n = lates_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = lates_[i];
      if (c->started_ && !c->destroyed_ && c->enabled && c->gameObject->activeInHierarchy_) c->LateUpdate();
    }
  }
  host_->Update();
  EndOfFrame();
}

void Engine::Pause(bool paused) {
  for (size_t i = 0; i < all_.size(); ++i) {
    Component* c = all_[i];
    if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
  }
}

// Looks for the topmost destroyed objects and notifies everything below them. EraseNotified goes
// by notified_, not destroyed_, so an object destroyed by one of these OnDestroy calls is not
// freed unheard.
void Engine::NotifyDestroyed(std::vector<std::unique_ptr<GameObject>>& list) {
  for (auto& o : list) {
    if (!o->destroyed_) {
      NotifyDestroyed(o->children_);
      continue;
    }
    std::vector<GameObject*> stack{o.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->notified_ = true;
      for (auto& c : g->components_) c->OnDestroy();
      for (auto& ch : g->children_) stack.push_back(ch.get());
    }
  }
}

void Engine::EraseNotified(std::vector<std::unique_ptr<GameObject>>& list) {
  for (auto& o : list)
    if (!o->notified_) EraseNotified(o->children_);
  std::erase_if(list, [](auto& o) { return o->notified_; });
}

void Engine::DeleteDestroyed(std::vector<std::unique_ptr<GameObject>>& list) {
  // Everything destroyed hears of it first; then the frame lists drop them in one pass each
  // (a hint's ghost cards end many components at once), then the objects go.
  NotifyDestroyed(list);
  auto gone = [](Component* c) { return c->destroyed_; };
  std::erase_if(all_, gone);
  std::erase_if(updates_, gone);
  std::erase_if(lates_, gone);
  std::erase_if(fixeds_, gone);
  std::erase_if(pendingStart_, gone);
  for (auto& r : routines_)
    if (r.owner && r.owner->destroyed_) {
      r.dead = true;
      // The owner is about to be freed, so CompactRoutines must not touch its list.
      r.owner = nullptr;
    }
  CompactRoutines();
  EraseNotified(list);
}

void Engine::EndOfFrame() {
  if (anyDestroyed_) {
    // Cleared before the pass, so a Destroy called from an OnDestroy asks for another pass next
    // frame.
    anyDestroyed_ = false;
    CompactRoutines();
    DeleteDestroyed(roots_);
    CompactRoutines();
  }
  if (pendingScene_.empty()) return;
  if (pendingOp_ && !pendingOp_->allowSceneActivation) {
    // The load waits at 0.9 until allowSceneActivation is set, and is looked at again at the end
    // of each frame.
    pendingOp_->progress = 0.9f;
    return;
  }
  FinishSceneLoad();
}

void Engine::LoadScene(const std::string& name) {
  if (pendingOp_ && pendingScene_ == name) {
    // Asking for the scene already being prepared releases it instead of starting over.
    pendingOp_->allowSceneActivation = true;
    return;
  }
  // Another scene replaces the one being prepared; that load never completes.
  pendingOp_.reset();
  pendingScene_ = name;
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(buildScenes_.size())) LoadScene(buildScenes_[buildIndex]);
  else Log::Error("no scene with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  if (pendingOp_ && pendingScene_ == name) return pendingOp_;
  // The scene's data is read now, while the current scene still runs.
  resources_->LoadJson("Scenes/" + name + ".json");
  pendingScene_ = name;
  pendingOp_ = std::make_shared<AsyncOperation>();
  return pendingOp_;
}

void Engine::FinishSceneLoad() {
  std::string name = std::move(pendingScene_);
  // Emptied before the new scene is built, so a LoadScene called during the build is kept for a
  // later frame end.
  pendingScene_.clear();
  for (auto& r : roots_)
    if (!r->dontDestroyOnLoad) r->MarkDestroyed();
  CompactRoutines();
  // Done at once, so the old scene's objects are gone before the new ones are built.
  DeleteDestroyed(roots_);
  CompactRoutines();
  LoadSceneNow(name);
  if (pendingOp_) {
    pendingOp_->progress = 1;
    pendingOp_->isDone = true;
    pendingOp_.reset();
  }
}

bool Engine::LoadSceneNow(const std::string& name) {
  const Json* scene = resources_->LoadJson("Scenes/" + name + ".json");
  if (!scene) {
    Log::Error("scene not found: " + name);
    return false;
  }
  activeScene_ = name;
  std::vector<GameObject*> built;
  if (auto it = scene->find("objects"); it != scene->end() && it->is_array())
    for (const Json& node : *it)
      if (GameObject* o = resources_->Build(node, nullptr)) built.push_back(o);
  // Activation waits until every object is built, so an Awake can find objects that come later in
  // the scene's data.
  for (GameObject* o : built) Activate(o);
  // Awake and OnEnable have run for active objects by now; Start waits for the next CallStarts.
  if (sceneLoaded) sceneLoaded(name);
  return true;
}

}  // namespace eng
