/*
 * Holds the settings in a function-local static, built with defaults on first use.
 */
#include "app/shell/host_settings.h"

namespace grinwell {

HostSettings& hostSettings() {
  static HostSettings settings;
  return settings;
}

}  // namespace grinwell
