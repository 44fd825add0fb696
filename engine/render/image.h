// Image files: decoding into RGBA pixels, and PNG writing. The game's pictures
// are PNG (libpng's simple reader); only a particle file's embedded texture may
// also be TIFF (SDL2_image's TIFF loader, chosen by us, never by its own
// detection). The format comes from the signature, never the name, and the size
// is checked before any pixel is allocated. Loaders never throw: a missing,
// broken or oversized file gives an empty result and one "ERROR: ..." log line
// naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

class WorkPacer;

/// Decoded pixels: rows top to bottom, 4 bytes R, G, B, A per pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// Whether the colour channels are already multiplied by alpha.
  bool premultiplied = false;
  /// Whether there are no pixels.
  bool empty() const { return width <= 0 || height <= 0; }
};

/// Largest width or height accepted from a file (larger headers are refused before decoding).
constexpr int kMaxImageSide = 8192;
/// Most pixels accepted from a file (64 MB of RGBA; the pack's largest picture has 3.1 million).
constexpr int64_t kMaxImagePixels = int64_t(4096) * 4096;

/// The largest picture file read: even stored uncompressed, a picture within the limits is no larger.
constexpr size_t kMaxImageFileBytes = size_t(kMaxImagePixels) * 4 + size_t(kMaxImageSide) * 64 + (1u << 20);

/// Which formats a decoder accepts, found by signature.
enum class ImageFormats {
  kPng,        // every picture file the game loads
  kPngOrTiff,  // a particle file's embedded texture data
};

/// Reads the width and height from a PNG, JPEG, GIF, BMP or TIFF header; false when unknown or truncated.
bool probeImageSize(const uint8_t* data, size_t size, int* width, int* height);
/// Decodes an image held in memory when it is one of the accepted formats and within kMaxImageSide and
/// kMaxImagePixels; `name` is used in the error line. Empty image + one error line on failure. A PNG decoded
/// with a pacer is decoded in its bursts (WorkPacer), for work behind the frame.
Image decodeImage(const uint8_t* data, size_t size, const std::string& name,
                  ImageFormats accepted = ImageFormats::kPng, WorkPacer* pacer = nullptr);
/// Loads and decodes the PNG file at path (premultiplied when premultiply is set); a file over
/// kMaxImageFileBytes, or that is no regular file, is refused unread. Empty image + one error line naming the
/// reason on failure.
Image loadImageFile(const std::string& path, bool premultiply = true);
/// Multiplies the colour channels by alpha in place.
void premultiplyAlpha(Image& image);
/// Divides the colour channels by alpha in place (the inverse of premultiplyAlpha, rounded).
void unpremultiplyAlpha(Image& image);
/// kFast compresses less for speed (screenshots: same pixels, a larger file).
enum class PngPacking { kSmall, kFast };
/// Writes the pixels (straight or premultiplied RGBA) as a PNG: to a temporary of this call's own in the
/// same folder first (FileUtils::createTemporary), flushed to the disk, then renamed into place, so a crash
/// or power loss leaves the old picture or the new one, and two games writing the same picture each write
/// a whole one. False + one error line with the reason (the errno text) on failure.
bool writePng(const std::string& path, const Image& image, PngPacking packing = PngPacking::kSmall,
              WorkPacer* pacer = nullptr);
/// The first half of writePng: the PNG in a new temporary named after `name` in folder, flushed to the
/// disk. Returns its path (the caller moves it into place or removes it); empty + one error line naming
/// `target` on failure (nothing is left behind then).
std::string writePngTemporary(const std::string& folder, const std::string& name, const Image& image,
                              PngPacking packing, const std::string& target, WorkPacer* pacer = nullptr);
/// The PNG file's bytes for the pixels (straight or premultiplied RGBA); empty + why on failure. With a
/// pacer the encoding runs in its bursts (WorkPacer), as it does for writePng and writePngTemporary.
std::vector<uint8_t> encodePng(const Image& image, PngPacking packing, std::string& why,
                               WorkPacer* pacer = nullptr);
/// As writePngTemporary, for bytes already encoded (encodePng).
std::string writeBytesTemporary(const std::string& folder, const std::string& name,
                                const std::vector<uint8_t>& bytes, const std::string& target);

}  // namespace gw
