/*
 * Forwards each request to the texture cache reached through the director; no state is kept here,
 * so a call affects everything else that uses that cache.
 */
#include "toolkit/KelMemoryManagement.h"

#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"

void KelMemoryManagement::releaseAllImageCatch() {
  gw::Director::get().textureCache().removeAllTextures();
}
void KelMemoryManagement::releaseUnusedImageCatch() {
  gw::Director::get().textureCache().removeUnusedTextures();
}
void KelMemoryManagement::releaseImageCatchForName(const std::string& name) {
  gw::Director::get().textureCache().removeTextureForKey(name);
}
void KelMemoryManagement::fetchImageCatchMemory() {
  gw::Director::get().textureCache().dumpCachedTextureInfo();
}
