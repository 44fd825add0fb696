// Feeds arbitrary bytes to the image decoder with every format it accepts
// (PNG, and TIFF as particle files embed it): nothing may crash, leak, hang or
// allocate past the picture limits, and what decodes holds its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::setLogQuiet(true), true);
  (void)quiet;
  gw::Image image = gw::decodeImage(data, size, "fuzz", gw::ImageFormats::kPngOrTiff);
  if (image.empty()) return 0;
  if (image.width > gw::kMaxImageSide || image.height > gw::kMaxImageSide ||
      int64_t(image.width) * image.height > gw::kMaxImagePixels ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    std::abort();
  gw::premultiplyAlpha(image);
  gw::unpremultiplyAlpha(image);
  return 0;
}
