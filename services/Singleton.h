// Lazily created, scene-surviving single instances of the game's services and records.
#pragma once

#include "engine/Engine.h"
#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

// The readable name of a type, as the log lines show it.
template <class T>
std::string SingletonTypeName() {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : typeid(T).name();
  std::free(d);
  return name;
}

// Base of a component that exists once: T derives from Singleton<T>.
template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    // Each engine run starts with no instance and not quitting (tests start many runs).
    if (generation_ != eng::Engine::Generation()) {
      generation_ = eng::Engine::Generation();
      instance_ = nullptr;
      applicationIsQuitting_ = false;
    }
    if (applicationIsQuitting_) {
      eng::Log::Warning("[Singleton] Instance '" + SingletonTypeName<T>() +
                        "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(Lock());
    if (!instance_) {
      auto found = eng::Engine::Get().FindObjectsOfType<T>();
      if (found.size() > 1) {
        eng::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.",
            eng::LogAudience::LogFileOnly);
        instance_ = found.front();
      } else if (found.empty()) {
        eng::GameObject* o = eng::Engine::Get().CreateObject("(singleton) " + SingletonTypeName<T>());
        instance_ = o->AddComponent<T>();
        eng::Engine::Get().DontDestroyOnLoad(o);
      } else {
        instance_ = found.front();
        eng::Log::Info("[Singleton] Using instance already created: " + instance_->gameObject->name,
                       eng::LogAudience::LogFileOnly);
      }
    }
    return instance_;
  }
  static bool Exists() { return generation_ == eng::Engine::Generation() && instance_ != nullptr; }

  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
    applicationIsQuitting_ = true;
  }

 private:
  static std::mutex& Lock() {
    static std::mutex m;
    return m;
  }
  static inline T* instance_ = nullptr;
  static inline bool applicationIsQuitting_ = false;
  static inline int generation_ = -1;
};
