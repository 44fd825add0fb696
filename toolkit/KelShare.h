// KelShare: sharing hooks of the toolkit. The game shares nothing; every
// operation exists and does nothing.
#pragma once

namespace gw {
class Node;
}

struct KelShare {
  /// Does nothing.
  static void KelFacebook() {}
  /// Does nothing.
  static void KelTwitter() {}
  /// Does nothing.
  static void KelInstagram() {}
  /// Does nothing.
  static void KelEmail() {}
  /// Does nothing.
  static void KelSaveImageInAlbum() {}
  /// Does nothing.
  static void KelTakePhoto(gw::Node*) {}
  /// Does nothing.
  static void KelShareKitDelegate() {}
  /// Does nothing.
  static void KelLogout() {}
};
