#include "host/services.h"

namespace grinwell {

bool startServices(const HostSettings&) {
  return true;
}

void stopServices() {}

}  // namespace grinwell
