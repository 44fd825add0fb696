// The picture of the treated patient that the studio shows behind its canvas:
// the room and the three patient layers drawn into a window-sized picture and
// saved into the writable directory when the child moves on. Only the read-back
// happens in the frame; the PNG is encoded and written in the background, and
// the studio's load of it waits until it is whole.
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

namespace {

// The patient sits this much lower in the picture than in the chair.
constexpr float kPictureDrop = 44;

}  // namespace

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

  gw::Node* const layers[] = {patient.rig.bodyLayer, patient.rig.headLayer, patient.rig.frontLayer};
  const float drop = design::position(0, kPictureDrop).y;
  for (gw::Node* layer : layers)
    if (layer) layer->setPositionY(layer->position().y - drop);
  picture->begin();
  for (gw::Node* node : {static_cast<gw::Node*>(background), static_cast<gw::Node*>(seat)})
    picture->drawNode(node);
  for (gw::Node* layer : layers) picture->drawNode(layer);
  picture->end();
  for (gw::Node* layer : layers)
    if (layer) layer->setPositionY(layer->position().y + drop);

  return picture->saveToFileInBackground(names::kSavedPicture);
}
