// The background music switch: starts and stops the music as the setting changes.
#include "services/bgMusicContrl.h"

#include "services/GameSetting_kd.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

// Compares the music setting with the audio device every frame and starts or stops the clip to
// match, with the clip's path open to scene data.
void bgMusicContrl::Configure(const eng::Json& data) { eng::ReadField(data, "bgMusic", bgMusic); }

void bgMusicContrl::Update() {
  GameSetting_kd* settings = GameSetting_kd::Instance();
  if (!settings) return;
  eng::Engine& e = eng::Engine::Get();
  eng::AudioDevice& audio = e.audio();
  const bool playing = audio.IsMusicPlaying();
  if (settings->music == 1) {
    // Without failed_, a clip that cannot play would be tried again every frame.
    if (!playing && !failed_) {
      started_ = audio.PlayMusic(e.resources().PathOf(bgMusic), true, 1.f);
      failed_ = !started_;
    }
  } else {
    failed_ = false;
    if (playing) audio.StopMusic();
    started_ = false;
  }
}

void bgMusicContrl::OnDestroy() {
  // The engine may already be gone at teardown, and Get() must not be called then.
  if (started_ && eng::Engine::Exists()) eng::Engine::Get().audio().StopMusic();
  started_ = false;
}
