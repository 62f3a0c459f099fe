// The first analytics sender: events of three texts to the host's "logEvent".
#pragma once

#include "services/Singleton.h"

#include <string>

// Fire and forget: nothing is awaited and no failure is reported.
class FireBaseStats : public Singleton<FireBaseStats> {
 public:
  // Reports the opening of the game on its first frame.
  void Start() override;
  void SendEvent(const std::string& category, const std::string& action, const std::string& label = "");
};
