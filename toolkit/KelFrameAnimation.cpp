/*
 * Turns engine strings into an animate action, one frame request per string in array order.
 */
#include "toolkit/KelFrameAnimation.h"

#include "engine/actions/animate.h"
#include "engine/base/ref_string.h"

gw::ActionInterval* KelFrameAnimation::applyFrame(float delay, const gw::Array* names) {
  gw::Animation* animation = gw::Animation::create();
  animation->setDelayPerUnit(delay);
  if (names) {
    // Objects that are not strings are skipped and add no frame.
    for (gw::Ref* object : *names)
      if (auto* name = dynamic_cast<gw::String*>(object)) animation->addSpriteFrameWithFileName(name->str());
  }
  return gw::Animate::create(animation);
}
