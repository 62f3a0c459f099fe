// The loading spinner.
#include "services/XuanZhuan.h"

#include "services/FireBaseStats.h"

void XuanZhuan::Awake() {
  if (FireBaseStats* f = FireBaseStats::Instance()) f->SendEvent("场景", "进入Loading界面", "");
}

void XuanZhuan::Start() {
  // Prepared in the background only: the start-up loader decides when the game scene opens.
  async = eng::Engine::Get().LoadSceneAsync("kongdang");
  async->allowSceneActivation = false;
}

void XuanZhuan::Update() {
  gameObject->localRotation += static_cast<float>(DEGREES_PER_SECOND * eng::Time().deltaTime);
}
