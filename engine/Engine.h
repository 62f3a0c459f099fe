// The engine: owns the scene's objects, runs the frame in its fixed order, and holds the
// services (clock, store, audio, host, renderer, resources) the game reaches through it.
#pragma once

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Render.h"
#include "engine/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Resources;

struct DeviceInfo {
  std::string model = "desktop";
  std::string operatingSystem = "Linux";
  std::string language = "English";  // the device's language, as the text table names it
  std::string platform = "desktop";
};

// A scene load started in the background; done once the new scene is in place.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  // False keeps the prepared scene waiting until someone asks for it by LoadScene, so a
  // background load and a timed switch never fight over one pending scene.
  bool allowSceneActivation = true;
};

struct EngineServices {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<KeyValueStore> prefs;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<HostBridge> host;
  std::unique_ptr<RenderBackend> render;
  std::string assetRoot;  // folder holding templates, scenes, clips, atlas, sounds
  DeviceInfo device;
  int screenWidth = 540, screenHeight = 960;
};

class Engine {
 public:
  explicit Engine(EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running (one at a time).
  static Engine& Get();
  static bool Exists();
  // Counts engine runs, so process-wide holders can tell a new run from the last one.
  static int Generation();

  // --- the frame ---------------------------------------------------------------------
  // One frame of dt seconds: input -> fixed steps and their routines -> Start/Update ->
  // routines waiting on a frame, seconds or a condition -> LateUpdate -> end of frame
  // (deferred destruction, scene loads). Rendering is the caller's, after this.
  void Frame(double dt);
  void QueueInput(const InputEvent& e) { pendingInput_.push_back(e); }
  void AddInputHandler(InputHandler* h);
  void RemoveInputHandler(InputHandler* h);
  // Delivers OnApplicationPause to every component (a phone going to the background).
  void Pause(bool paused);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // --- objects -----------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks the object and its subtree; it is deleted at the end of the frame.
  void Destroy(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // The first object with this name anywhere in the scene, inactive ones included.
  GameObject* FindObject(std::string_view name) const;
  template <class T> T* FindObjectOfType() const;
  template <class T> std::vector<T*> FindObjectsOfType() const;
  // Calls a method by name on the named object's components (the host answers this way).
  bool SendMessage(std::string_view objectName, std::string_view method, const std::string& arg = {});

  // --- scenes --------------------------------------------------------------------------
  void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
  const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
  // Replaces the scene at the end of this frame (objects marked to survive stay). Asking for
  // the scene a background load is preparing lets that load finish: one load, one switch.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // A second request for the scene already on its way gets the same operation back.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& PendingSceneName() const { return pendingScene_; }
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Loads a scene now (start-up and tests).
  bool LoadSceneNow(const std::string& name);

  // --- services ------------------------------------------------------------------------
  TimeState time;
  InputState input;
  DeviceInfo device;
  int screenWidth, screenHeight;
  Clock& clock() { return *clock_; }
  KeyValueStore& prefs() { return *prefs_; }
  AudioDevice& audio() { return *audio_; }
  HostBridge& host() { return *host_; }
  RenderBackend& render() { return *render_; }
  Resources& resources() { return *resources_; }
  void SetHost(std::unique_ptr<HostBridge> h) { host_ = std::move(h); }
  void SetPrefs(std::unique_ptr<KeyValueStore> p) { prefs_ = std::move(p); }
  // Called after a scene's objects are built and awake: the program attaches its own parts.
  std::function<void(const std::string&)> sceneLoaded;
  // Opening a web page or mail link is the host platform's; tests record it.
  std::function<void(const std::string&)> openUrl;

  // --- for components (not for game code) --------------------------------------------
  void Register(Component* c);
  void OnAwoken(Component* c);
  RoutineId AddRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  bool IsRoutineRunning(RoutineId id) const;
  // Activates a new subtree's components (Awake, OnEnable) once it is fully built.
  void Activate(GameObject* root);
  // While templates are being built nothing wakes; the finished tree is activated at once.
  void BeginBuild() { ++building_; }
  void EndBuild() { --building_; }

 private:
  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    Routine::Handle h;
    bool dead;
  };
  void RunRoutines(RoutinePhase phase);
  void CompactRoutines();
  void EndOfFrame();
  void DeleteDestroyed(std::vector<std::unique_ptr<GameObject>>& list);
  void NotifyDestroyed(std::vector<std::unique_ptr<GameObject>>& list);
  void EraseNotified(std::vector<std::unique_ptr<GameObject>>& list);
  void FinishSceneLoad();
  void CallStarts();
  template <class F> void ForEachObject(const F& f) const;

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<KeyValueStore> prefs_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<RenderBackend> render_;
  std::unique_ptr<Resources> resources_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> updates_, lates_, fixeds_, all_;
  std::vector<Component*> pendingStart_, snapshot_;
  std::vector<RoutineEntry> routines_;
  RoutineId nextRoutine_ = 1;
  std::vector<InputEvent> pendingInput_, inputSnapshot_;
  std::vector<InputHandler*> inputHandlers_;
  double fixedAccumulator_ = 0;
  int building_ = 0;
  bool anyDestroyed_ = false;
  bool listsDirty_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> buildScenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingOp_;
};

template <class F>
void Engine::ForEachObject(const F& f) const {
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed()) continue;
    if (f(o)) return;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
}

template <class T>
T* Engine::FindObjectOfType() const {
  T* found = nullptr;
  ForEachObject([&](const GameObject* o) { return (found = o->GetComponent<T>()) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  ForEachObject([&](const GameObject* o) {
    if (auto* t = o->GetComponent<T>()) out.push_back(t);
    return false;
  });
  return out;
}

}  // namespace eng
