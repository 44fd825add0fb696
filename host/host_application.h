// The application the desktop host starts: fixes the design space and the
// frame interval, then runs the first scene (--scene NAME, else the title
// scene when the game has one, else the engine showcase).
#pragma once

#include <string>

#include "engine/platform/application.h"

namespace grinwell {

class HostApplication : public gw::Application {
 public:
  /// first_scene: a registered scene name, or empty for the normal start.
  explicit HostApplication(std::string first_scene) : first_scene_(std::move(first_scene)) {}

  bool applicationDidFinishLaunching() override;

 private:
  std::string first_scene_;
};

}  // namespace grinwell
