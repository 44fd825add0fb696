// grinwell: the desktop host.
#include "host/host.h"

int main(int argc, char** argv) {
  return grinwell::runHost(argc, argv);
}
