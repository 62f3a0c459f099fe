// One analytics event sent to both senders.
#include "services/Analytics.h"

#include "services/FireBaseStats.h"
#include "services/GAStats.h"

// Passes the same three texts to each sender separately, so a missing Firebase sender does not
// keep the event from GA.
void SendToBoth(const std::string& category, const std::string& action, const std::string& label) {
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent(category, action, label);
  if (GAStats* g = GAStats::Instance()) g->SendEvent(category, action, label);
}
