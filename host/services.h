// Engine services the host opens around a run and closes at its end (audio
// device and audio log, particle viewer), driven by the host settings.
#pragma once

#include "app/shell/host_settings.h"

namespace grinwell {

/// Opens the services the settings ask for (before the application starts); false = stop the run.
bool startServices(const HostSettings& settings);
/// Closes them (after the director has dropped every scene).
void stopServices();

}  // namespace grinwell
