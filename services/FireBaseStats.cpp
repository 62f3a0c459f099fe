// The first analytics sender: one host call per event.
#include "services/FireBaseStats.h"

#include "engine/Engine.h"

void FireBaseStats::Start() { SendEvent("GameOpen", "all", ""); }

void FireBaseStats::SendEvent(const std::string& category, const std::string& action, const std::string& label) {
  eng::Engine::Get().host().Call("logEvent", {category, action, label});
}
