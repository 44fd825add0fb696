// The picture of the treated patient that the studio shows behind its canvas:
// the room and the three patient layers, where the child saw them, drawn into
// a window-sized picture and saved into the writable directory when the child
// moves on. Only the drawing is recorded in the frame; the picture is drawn
// and read back once the next room's first frames are out, the PNG encoded
// and written in the background, and the studio's load of it waits until it
// is whole.
#include <cmath>

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "scenes/shared/names.h"
#include "scenes/treatment/Phase_4.h"

void Phase_4::beforeNextScene() {
  // A picture that cannot be saved has been logged; the child moves on all the same.
  if (savePicture()) gw::log("Image Captured Successfully");
}

bool Phase_4::savePicture() {
  gw::Director::get().textureCache().removeAllTextures();
  const gw::Size window = design::windowSize();
  gw::RenderTexture* picture =
      gw::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
  if (!picture) return false;
  picture->setPosition(window.width / 2, window.height / 2);

  // Each node draws without the scene layer's shift: every one goes as much lower for the picture, so it
  // holds the whole room as the child saw it, the window frame at the top included.
  gw::Node* const nodes[] = {background, seat, patient.rig.bodyLayer, patient.rig.headLayer,
                             patient.rig.frontLayer};
  const float drop = design::position(0, treatment::kLayerShift).y;
  for (gw::Node* node : nodes)
    if (node) node->setPositionY(node->position().y - drop);
  const bool saved = picture->saveNodesInBackground(names::kSavedPicture, nodes);
  for (gw::Node* node : nodes)
    if (node) node->setPositionY(node->position().y + drop);
  return saved;
}
