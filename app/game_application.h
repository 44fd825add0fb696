// The application the host starts: the start sequence (design space, music,
// frame interval) and the first scene: --scene NAME, else the title. With a
// particle file to look at, only that file's viewer, without the music.
#pragma once

#include <string>

#include "engine/platform/application.h"

namespace grinwell {

class GameApplication : public gw::Application {
 public:
  /// first_scene: a scene name (navigation.h), or empty for the title.
  explicit GameApplication(std::string first_scene) : first_scene_(std::move(first_scene)) {}

  /// Runs the first scene; false (logged) when the name is unknown or the scene cannot be built.
  bool applicationDidFinishLaunching() override;

 private:
  std::string first_scene_;
};

}  // namespace grinwell
