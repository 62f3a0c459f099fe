// Advertising requests to the host and the continuation of what waits on their answers.
#include "services/AdSdk.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>

namespace {

// Sends advertising calls to the host and resumes the game actions that wait for a full-screen
// answer. A request with a continuation is queued with its own timeout routine, then sent. An
// answer first goes to the subscribed handlers and then continues the oldest waiting request. If
// none comes in time, the timeout continues its own request and the handlers are not called.
std::string Trimmed(std::string s) {
  // Taking unsigned char matters: std::isspace is undefined for negative char values, which UTF-8
  // bytes can be.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

}  // namespace

void AdSdk::Awake() {
  BindMethod("OtherFullScreenAds", [this](const std::string& type) { OtherFullScreenAds(type); });
}

int AdSdk::AddShowScreenADOver(eng::Component* owner, Handler handler) {
  const int id = nextHandler_++;
  // The separate owned flag tells "no owner was given" from "the owner is destroyed", since the
  // reference is empty in both cases.
  handlers_.push_back({id, eng::Ref<eng::Component>(owner), owner != nullptr, std::move(handler)});
  return id;
}

void AdSdk::RemoveShowScreenADOver(int id) {
  std::erase_if(handlers_, [id](const Subscription& s) { return s.id == id; });
}

void AdSdk::RemoveShowScreenADOver(const eng::Component* owner) {
  // Checking owned first keeps a null argument from removing handlers that were added without an
  // owner.
  std::erase_if(handlers_, [owner](const Subscription& s) { return s.owned && s.owner.get() == owner; });
}

void AdSdk::showFullAds(const std::string& project, const std::string& where) {
  eng::Log::Error("全屏广告", eng::LogAudience::LogFileOnly);
  eng::Engine::Get().host().Call("showFullScreen", {project, where});
}

void AdSdk::showFullAds(const std::string& project, const std::string& where, Callback<> then,
                        eng::Component* owner) {
  const uint64_t id = nextRequest_++;
  waiting_.push_back({id, std::move(then), eng::Ref<eng::Component>(owner), owner != nullptr, 0});
  waiting_.back().timeout = StartRoutine(AnswerTimeout(id));
  // The host may answer at once; the request is queued before it is made.
  showFullAds(project, where);
}

void AdSdk::showBannerAds() { eng::Engine::Get().host().Call("showBanner", {}); }
void AdSdk::hideBannerAds() { eng::Engine::Get().host().Call("hideBanner", {}); }
void AdSdk::visibilityBanner() { eng::Engine::Get().host().Call("visibilityBanner", {}); }

// The match is exact after trimming: "a, yes ,b" and " yes " count as shown, "yes,no" and "Yes" do
// not.
bool AdSdk::AnswerShown(const std::string& type) {
  const size_t comma = type.find(',');
  if (comma == std::string::npos) return Trimmed(type) == "yes";
  const size_t end = type.find(',', comma + 1);
  return Trimmed(type.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1)) == "yes";
}

void AdSdk::OtherFullScreenAds(const std::string& type) {
  const bool shown = AnswerShown(type);
  // A handler may subscribe or unsubscribe others while the answer is delivered.
  const std::vector<Subscription> now = handlers_;
  // The loop runs over the copy and looks each id up in the live list, so a handler removed by an
  // earlier one is not called, and one added meanwhile waits for the next answer.
  for (const Subscription& s : now) {
    const bool stillSubscribed =
        std::any_of(handlers_.begin(), handlers_.end(), [&](const Subscription& h) { return h.id == s.id; });
    if (!stillSubscribed || (s.owned && !s.owner)) continue;
    s.handler(shown);
  }
  std::erase_if(handlers_, [](const Subscription& s) { return s.owned && !s.owner; });
  if (!waiting_.empty()) Continue(waiting_.begin());
}

void AdSdk::Continue(std::deque<Waiting>::iterator it) {
  // Moved out and erased before then() runs, because the action may request another advertisement,
  // and adding to the deque invalidates its iterators.
  Waiting w = std::move(*it);
  waiting_.erase(it);
  // Stops the timeout, which would otherwise keep counting for a request that is already gone.
  StopRoutine(w.timeout);
  if (w.owned && !w.owner) return;
  w.then();
}

eng::Routine AdSdk::AnswerTimeout(uint64_t requestId) {
  double waited = 0;
  // With 3 seconds in front, a minute in the background and 5 more in front, the wait ends at 8,
  // not at 68.
  while (waited < kAnswerTimeout) {
    co_await eng::WaitFrame{};
    // On a phone the game stands still while an advertisement covers it; only time in the
    // foreground counts.
    if (!backgrounded_) waited += eng::Engine::Get().time.deltaTime;
  }
  // Looked up by id only now, since the queue may have changed during the wait and the request may
  // have been answered.
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == requestId; });
  if (it == waiting_.end()) co_return;
  eng::Log::Warning("The host did not answer a full-screen advertisement request; going on without it");
  it->timeout = 0;  // this routine is ending; nothing to stop
  Continue(it);
}
