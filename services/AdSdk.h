// Advertising through the host activity: banner calls, full-screen requests and their answers.
#pragma once

#include "services/Callback.h"
#include "services/Singleton.h"

#include "engine/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The host answers each full-screen request once, by the message "OtherFullScreenAds" to
// the object "(singleton) AdSdk", with a text whose second ","-field is "yes" when it showed
// an advertisement. Buttons that start or restart a game hand their continuation to
// showFullAds and go on when the answer comes, whatever it is.
class AdSdk : public Singleton<AdSdk> {
 public:
  // A host that never answers must not leave the button dead: after this much game time in
  // the foreground the waiting action goes on as if the answer had been "no".
  static constexpr double kAnswerTimeout = 8.0;

  using Handler = std::function<void(bool)>;

  void Awake() override;
  void OnApplicationPause(bool paused) override { backgrounded_ = paused; }

  // showScreenADOver: fired with every answer (true when an advertisement was shown).
  // A handler belongs to its owner: it is skipped once the owner is destroyed, and it can be
  // removed by the id returned here or by its owner.
  int AddShowScreenADOver(eng::Component* owner, Handler handler);
  void RemoveShowScreenADOver(int id);
  void RemoveShowScreenADOver(const eng::Component* owner);

  // Logs "全屏广告" at error level and asks the host for a full-screen advertisement.
  void showFullAds(const std::string& project, const std::string& where);
  // The same, and runs `then` once when this request is answered (answers continue waiting
  // requests in the order they were made). Skipped if `owner` is given and is destroyed by then.
  void showFullAds(const std::string& project, const std::string& where, Callback<> then,
                   eng::Component* owner = nullptr);
  void showFullAds(const std::string& project, const std::string& where, std::function<void()> then,
                   eng::Component* owner = nullptr) {
    showFullAds(project, where, Callback<>(std::move(then)), owner);
  }
  bool IsWaiting() const { return !waiting_.empty(); }

  void showBannerAds();
  void hideBannerAds();
  void visibilityBanner();

  // The host's answer to a full-screen request.
  void OtherFullScreenAds(const std::string& type);
  // Whether an answer text says an advertisement was shown; a text without "," is read whole.
  static bool AnswerShown(const std::string& type);

 private:
  struct Subscription {
    int id;
    eng::Ref<eng::Component> owner;
    bool owned;
    Handler handler;
  };
  struct Waiting {
    uint64_t id;
    Callback<> then;
    eng::Ref<eng::Component> owner;
    bool owned;
    eng::RoutineId timeout;
  };
  eng::Routine AnswerTimeout(uint64_t requestId);
  void Continue(std::deque<Waiting>::iterator it);

  std::vector<Subscription> handlers_;
  std::deque<Waiting> waiting_;
  int nextHandler_ = 1;
  uint64_t nextRequest_ = 1;
  bool backgrounded_ = false;
};
