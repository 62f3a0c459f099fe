// One analytics event sent to both senders, the way every button and game report does it.
#pragma once

#include <string>

// Firebase first, then GA; a sender that no longer exists is skipped.
void SendToBoth(const std::string& category, const std::string& action, const std::string& label);
