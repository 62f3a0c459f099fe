// Switches the background music on and off, following the music setting within one frame.
#pragma once

#include "engine/Object.h"

#include <string>

// Carried by an object of the game screen; plays its clip on the engine's music channel,
// looping, while the setting `music` is 1 and stops it as soon as it is not.
class bgMusicContrl : public eng::Component {
 public:
  // The music clip, a resource path under the asset folder (scene data may set "bgMusic").
  std::string bgMusic = "Sound/bgmusic.wav";

  void Configure(const eng::Json& data) override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool started_ = false;  // this switch started the music that is playing
  bool failed_ = false;   // the clip could not be played; retried when music is switched on again
};
