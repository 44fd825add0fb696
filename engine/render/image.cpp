/*
 * Turns PNG and TIFF bytes into RGBA pixels and writes pixels back out as PNG files. Loading goes
 * from decodeImage to decodeAccepted, which picks a decoder by the leading bytes; the decoder
 * checks the size before it allocates the pixels and hands back an empty image, with a logged
 * reason, when it fails. Saving encodes to memory, writes and syncs a temporary in the target's
 * folder, and then renames it over the target. The libtiff message state is kept per thread and
 * cleared before each TIFF decode, so pictures decoded side by side don't mix their errors.
 */
#include "engine/render/image.h"

#include <SDL_image.h>
#include <png.h>
#ifdef GRINWELL_HAVE_LIBTIFF
#include <tiffio.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/paced_stream.h"
#include "engine/render/sdl_handles.h"

namespace gw {

namespace {

// The readers check no bounds: the caller makes sure the bytes are there. The bytes 01 02 read as
// 258 here and as 513 in le16.
uint32_t be16(const uint8_t* p) {
  return (uint32_t(p[0]) << 8) | p[1];
}
uint32_t be32(const uint8_t* p) {
  return (be16(p) << 16) | be16(p + 2);
}
uint32_t le16(const uint8_t* p) {
  return (uint32_t(p[1]) << 8) | p[0];
}
uint32_t le32(const uint8_t* p) {
  return (le16(p + 2) << 16) | le16(p);
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The 24 bytes are the signature (8), the first chunk's length and type (4 each), and the width
// and height. Sizes above the int range are clamped, so they can't turn negative.
bool probePng(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 24 || std::memcmp(d, kPngSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
  *w = static_cast<int>(std::min<uint32_t>(be32(d + 16), 0x7fffffff));
  *h = static_cast<int>(std::min<uint32_t>(be32(d + 20), 0x7fffffff));
  return true;
}

// The size is that of the logical screen, not of the first frame.
bool probeGif(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 10 || (std::memcmp(d, "GIF87a", 6) != 0 && std::memcmp(d, "GIF89a", 6) != 0)) return false;
  *w = static_cast<int>(le16(d + 6));
  *h = static_cast<int>(le16(d + 8));
  return true;
}

bool probeBmp(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 26 || d[0] != 'B' || d[1] != 'M') return false;
  uint32_t header = le32(d + 14);
  // The 12-byte header stores 16-bit sizes; the longer ones store signed 32-bit sizes, where a
  // negative height means the rows run from the top down.
  if (header == 12) {
    *w = static_cast<int>(le16(d + 18));
    *h = static_cast<int>(le16(d + 20));
    return true;
  }
  int32_t sw = static_cast<int32_t>(le32(d + 18)), sh = static_cast<int32_t>(le32(d + 22));
  // The absolute value of INT32_MIN doesn't fit in an int, so it is turned away before std::abs.
  if (sw == INT32_MIN || sh == INT32_MIN) return false;
  *w = std::abs(sw);
  *h = std::abs(sh);
  return true;
}

// Steps from marker to marker until a frame header gives the size; i stays on the 0xff that starts
// a marker.
bool probeJpeg(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 4 || d[0] != 0xff || d[1] != 0xd8) return false;
  size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xff) return false;
    uint8_t marker = d[i + 1];
    if (marker == 0xff) {  // fill byte
      // Moves one byte only, because the second 0xff may itself start the marker.
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      i += 2;
      continue;
    }
    // C4, C8 and CC lie in the same range but aren't frame headers: reading a size from them would
    // give garbage.
    bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (sof) {
      // Marker (2), length (2), precision (1), height (2) and width (2) make the 9 bytes; the
      // height comes first.
      if (i + 9 > n) return false;
      *h = static_cast<int>(be16(d + i + 5));
      *w = static_cast<int>(be16(d + i + 7));
      return true;
    }
    // The length counts its own two bytes but not the marker: a length of 16 moves i by 18. Even a
    // length of 0 moves it by 2, so the loop ends.
    i += 2 + be16(d + i + 2);
  }
  return false;
}

// Reads the first directory only, in the byte order the file declares. One of the sizes may
// already be written when it returns false, so callers must go by the result.
bool probeTiff(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 8) return false;
  bool little = std::memcmp(d, "II*\0", 4) == 0;
  if (!little && std::memcmp(d, "MM\0*", 4) != 0) return false;
  auto u16 = [&](size_t at) { return little ? le16(d + at) : be16(d + at); };
  auto u32 = [&](size_t at) { return little ? le32(d + at) : be32(d + at); };
  size_t ifd = u32(4);
  if (ifd + 2 > n) return false;
  uint32_t count = u16(ifd);
  int found = 0;
  for (uint32_t k = 0; k < count; ++k) {
    // Entries are 12 bytes (tag, type, count, value) after the 2-byte count: with the directory at
    // 8, entry 1 starts at 22.
    size_t e = ifd + 2 + size_t(k) * 12;
    if (e + 12 > n) return false;
    uint32_t tag = u16(e), type = u16(e + 2);
    if (tag != 256 && tag != 257) continue;
    // One plain value, read the way libtiff reads it; anything else (a repeat, a list, another type)
    // could make the decoder see another size than the one checked here.
    int bit = tag == 256 ? 1 : 2;
    if ((found & bit) || (type != 3 && type != 4) || u32(e + 4) != 1) return false;
    // A 16-bit value sits in the first two bytes of the value field. Read as 32 bits in a
    // big-endian file, a width of 640 would come out as 41943040.
    uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
    int v = static_cast<int>(std::min<uint32_t>(value, 0x7fffffff));
    *(tag == 256 ? w : h) = v;
    found |= bit;
  }
  // Bit 1 is the width and bit 2 the height, so 3 means both were found.
  return found == 3;
}

// The sides are checked before the product, which therefore multiplies only bounded values. The
// 64-bit parameters keep libpng's unsigned sizes from turning negative.
bool sizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

void refuseSize(const std::string& name, int64_t w, int64_t h) {
  logError("cannot load image %s: size %lldx%lld is out of range (1 to %d a side, %lld pixels)", name.c_str(),
           static_cast<long long>(w), static_cast<long long>(h), kMaxImageSide,
           static_cast<long long>(kMaxImagePixels));
}

// Whether every chunk's declared length fits in the bytes that follow it:
// libpng allocates a chunk's buffer from its length before reading it, so 40
// bytes could otherwise ask for gigabytes.
bool pngChunksFit(const uint8_t* d, size_t n) {
  // Starts after the signature, so n must be at least 8; decodeAccepted sees to that through
  // isPng. The check on each length keeps `at` from passing n, where the unsigned n - at would
  // wrap.
  size_t at = 8;
  while (n - at >= 8) {
    uint32_t length = be32(d + at);
    // The 12 bytes are length, type and checksum: a 13-byte IHDR takes 25 in all. The sum is made
    // in 64 bits so that it can't wrap.
    if (length > 0x7fffffffu || uint64_t(length) + 12 > n - at) return false;
    if (std::memcmp(d + at + 4, "IEND", 4) == 0) return true;
    at += size_t(length) + 12;
  }
  // Fewer than 8 bytes are left and no IEND was seen; whether the file is usable is left to
  // libpng.
  return true;
}

// PNGs go through libpng's own simple reader: its errors come back as text
// for our log instead of going to stderr as SDL_image lets them. The size is
// the one libpng itself read, checked before the pixels are allocated.
Image decodePngFrom(const uint8_t* data, size_t size, const std::string& name, WorkPacer* pacer) {
  Image image;
  if (!pngChunksFit(data, size)) {
    logError("cannot load image %s: a chunk runs past the end of the file", name.c_str());
    return image;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // libpng goes on reading from this stream in png_image_finish_read, so it has to outlive that
  // call. Without a FILE the bytes are read straight from memory.
  PacedStream stream(data, size, pacer);
  bool begun = stream.file() ? png_image_begin_read_from_stdio(&png, stream.file())
                             : png_image_begin_read_from_memory(&png, data, size);
  if (!begun) {
    logError("cannot load image %s: %s", name.c_str(), png.message);
    png_image_free(&png);
    return image;
  }
  if (!sizeAllowed(png.width, png.height)) {
    refuseSize(name, png.width, png.height);
    png_image_free(&png);
    return image;
  }
  // Has to be set between begin and finish: libpng converts to this format, and PNG_IMAGE_SIZE
  // counts with it. A 2x3 picture takes 24 bytes.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means rows packed without gaps, the layout Image uses.
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    logError("cannot load image %s: %s", name.c_str(), png.message);
    png_image_free(&png);
    return image;
  }
  // The image is filled in only after the whole decode succeeded, so the earlier returns give back
  // an empty one.
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba = std::move(pixels);
  png_image_free(&png);
  return image;
}

Image decodePng(const uint8_t* data, size_t size, const std::string& name, WorkPacer* pacer) {
  if (pacer) {
    // Through a paced stream; what fails is decoded again from memory, for the same error line as ever.
    LogDivert quiet;
    Image paced = decodePngFrom(data, size, name, pacer);
    if (!paced.empty()) return paced;
  }
  // Reached without a pacer, or after a paced try came back empty; the diversion ended with its
  // block, so errors from here are logged as usual.
  return decodePngFrom(data, size, name, nullptr);
}

// libtiff writes its complaints to stderr itself: its warnings go to our log instead (a few a picture: a
// broken file can have one for every tag), its first error becomes the reason of the picture's error line.
thread_local int tiff_warnings = 0;
// libtiff's handlers are set for the whole process and get no picture to refer to; per-thread
// state lets them reach the one their own thread is decoding.
thread_local std::string tiff_error;

#ifdef GRINWELL_HAVE_LIBTIFF
constexpr int kTiffWarningsPerPicture = 3;

// A message longer than the buffer is cut short, and the module may be null.
std::string tiffText(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  return std::string(module ? module : "") + (module ? ": " : "") + text;
}
void tiffWarning(const char* module, const char* format, va_list args) {
  if (++tiff_warnings <= kTiffWarningsPerPicture)
    log("libtiff warning: %s", tiffText(module, format, args).c_str());
}
// Keeps the first error until routeTiffMessages clears it; later ones for the same picture are
// dropped.
void tiffError(const char* module, const char* format, va_list args) {
  if (tiff_error.empty()) tiff_error = tiffText(module, format, args);
}
#endif

// Installs the handlers once, but clears the thread's state at every call, so it must run before
// each decode or an old error would be reported for a new picture.
void routeTiffMessages() {
#ifdef GRINWELL_HAVE_LIBTIFF
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetWarningHandler(tiffWarning);
    TIFFSetErrorHandler(tiffError);
  });
#endif
  tiff_warnings = 0;
  tiff_error.clear();
}

// TIFF goes to SDL_image's TIFF loader by name: its own detection would take
// any format it knows (and a frame size of its choosing).
Image decodeTiff(const uint8_t* data, size_t size, const std::string& name) {
  Image image;
  int w = 0, h = 0;
  if (!probeTiff(data, size, &w, &h)) {
    logError("cannot load image %s: a TIFF without one plain width and height", name.c_str());
    return image;
  }
  if (!sizeAllowed(w, h)) {
    refuseSize(name, w, h);
    return image;
  }
  // SDL_RWFromConstMem takes its size as an int.
  if (size > size_t(INT32_MAX)) {
    logError("cannot load image %s: the file is too large", name.c_str());
    return image;
  }
  routeTiffMessages();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close rw, whether loading succeeds or not.
  SdlSurfacePtr decoded(rw ? IMG_LoadTyped_RW(rw, 1, "TIF") : nullptr);
  if (!decoded) {
    const char* why = IMG_GetError();
    logError("cannot load image %s: %s", name.c_str(), !tiff_error.empty() ? tiff_error.c_str() : why);
    return image;
  }
  // The limits were checked against the header's size, so a picture decoded at another size is
  // refused.
  if (decoded->w != w || decoded->h != h) {
    logError("cannot load image %s: decoded as %dx%d, its header says %dx%d", name.c_str(), decoded->w,
             decoded->h, w, h);
    return image;
  }
  // RGBA32 names the byte order R, G, B, A on little- and big-endian machines alike.
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
    logError("cannot load image %s: %s", name.c_str(), SDL_GetError());
    return image;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  // The surface's pitch may be wider than its pixels, so rows are copied one at a time: 400 bytes
  // each for a width of 100.
  size_t row = size_t(image.width) * 4;
  image.rgba.resize(row * size_t(image.height));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.rgba[row * size_t(y)], src + size_t(y) * rgba->pitch, row);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

bool isPng(const uint8_t* d, size_t n) {
  return n >= 8 && std::memcmp(d, kPngSignature, 8) == 0;
}

bool isTiff(const uint8_t* d, size_t n) {
  return n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0);
}

// PNG is taken whatever `accepted` says; the setting only decides whether TIFF is allowed too.
Image decodeAccepted(const uint8_t* data, size_t size, const std::string& name, ImageFormats accepted,
                     WorkPacer* pacer) {
  if (!data || size == 0) {
    logError("cannot load image %s: the file is empty", name.c_str());
    return {};
  }
  if (isPng(data, size)) return decodePng(data, size, name, pacer);
  if (accepted == ImageFormats::kPngOrTiff) {
    if (isTiff(data, size)) return decodeTiff(data, size, name);
    logError("cannot load image %s: not a PNG or TIFF picture", name.c_str());
    return {};
  }
  logError("cannot load image %s: not a PNG picture", name.c_str());
  return {};
}

}  // namespace

// Knows more formats than decodeImage: JPEG, GIF and BMP are measured here but not decoded. The
// size isn't held to the image limits, and the outputs count only when the result is true.
bool probeImageSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (!data) return false;
  return probePng(data, size, width, height) || probeJpeg(data, size, width, height) ||
         probeGif(data, size, width, height) || probeBmp(data, size, width, height) ||
         probeTiff(data, size, width, height);
}

Image decodeImage(const uint8_t* data, size_t size, const std::string& name, ImageFormats accepted,
                  WorkPacer* pacer) {
  // Pictures are decoded on loader threads too: running out of memory costs the picture, not the game.
  try {
    return decodeAccepted(data, size, name, accepted, pacer);
  } catch (const std::bad_alloc&) {
    logError("cannot load image %s: out of memory", name.c_str());
    return {};
  }
}

// Returns an empty image on failure, with the reason already logged. The size cap applies to the
// file's bytes, before any decoding.
Image loadImageFile(const std::string& path, bool premultiply) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!FileUtils::readFile(path, kMaxImageFileBytes, bytes, why)) {
    logError("cannot load image %s: %s", path.c_str(), why.c_str());
    return {};
  }
  Image image = decodeImage(bytes.data(), bytes.size(), path);
  if (premultiply && !image.empty()) premultiplyAlpha(image);
  return image;
}

// The flag keeps a second call from darkening the colours again. Adding 127 rounds to the nearest
// value: 200 at alpha 128 gives 25727 / 255 = 100.
void premultiplyAlpha(Image& image) {
  if (image.premultiplied) return;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
  }
  image.premultiplied = true;
}

// Not an exact inverse, as rounding loses detail: 200 at alpha 128 was stored as 100 and comes
// back as 25564 / 128 = 199. Alpha 0 gives black instead of a division by zero, and a colour above
// its alpha is capped at 255.
void unpremultiplyAlpha(Image& image) {
  if (!image.premultiplied) return;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c)
      image.rgba[i + c] =
          a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (image.rgba[i + c] * 255 + a / 2) / a));
  }
  image.premultiplied = false;
}

namespace {

// "a/b.png" gives "a", "/b.png" gives "/", and a bare "b.png" gives the current folder.
std::string parentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// After a rename the folder's entry must reach the disk too (some file systems refuse: nothing to do then).
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// write may take fewer bytes than it was offered, so the loop goes on from `done`. A return of 0
// counts as an I/O error; retrying it could loop forever.
bool writeAll(int fd, const std::vector<uint8_t>& bytes, std::string& why) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(n < 0 ? errno : EIO);
      return false;
    }
    done += size_t(n);
  }
  // The data must be on disk before the caller renames the file, or a crash could leave the final
  // name on incomplete contents.
  if (::fsync(fd) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// PNG stores straight alpha, so a premultiplied image is converted in a copy and the caller's
// stays as it was. An empty result means failure, with the reason in `why`. The pixels must fill
// width x height x 4 bytes, which writePngTemporary checks first.
std::vector<uint8_t> encodePng(const Image& image, PngPacking packing, std::string& why, WorkPacer* pacer) {
  Image straight;
  const Image* src = &image;
  if (image.premultiplied) {
    straight = image;
    unpremultiplyAlpha(straight);
    src = &straight;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(src->width);
  png.height = static_cast<png_uint_32>(src->height);
  png.format = PNG_FORMAT_RGBA;
  if (packing == PngPacking::kFast) png.flags |= PNG_IMAGE_FLAG_FAST;
  std::vector<uint8_t> bytes;
  PacedStream stream(bytes, pacer);
  if (stream.file()) {
    // Only a starting guess to save regrowing: 100x100 pixels are 40000 bytes, so 20000 are
    // reserved.
    bytes.reserve(src->rgba.size() / 2);
    bool ok = png_image_write_to_stdio(&png, stream.file(), 0, src->rgba.data(), 0, nullptr);
    if (!ok) why = png.message;
    // The bytes count as complete only once the flush has succeeded too.
    if (ok && !stream.flush()) {
      ok = false;
      why = "out of memory";
    }
    if (!ok) bytes.clear();
  } else {
    // Room for libpng's upper bound lets one pass suffice; `size` comes back as the length really
    // written, and the vector is cut to it.
    bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(png));
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, src->rgba.data(), 0, nullptr)) {
      why = png.message;
      bytes.clear();
    } else {
      bytes.resize(size);
    }
  }
  png_image_free(&png);
  return bytes;
}

// `target` appears only in the log lines. An empty result means a failure already logged;
// otherwise the caller owns the temporary and must rename or remove it.
std::string writePngTemporary(const std::string& folder, const std::string& name, const Image& image,
                              PngPacking packing, const std::string& target, WorkPacer* pacer) {
  if (image.empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
    logError("cannot write %s: no picture", target.c_str());
    return {};
  }
  std::string why;
  std::vector<uint8_t> bytes;
  try {
    bytes = encodePng(image, packing, why, pacer);
  } catch (const std::bad_alloc&) {
    why = "out of memory";
  }
  if (bytes.empty()) {
    logError("cannot write %s: %s", target.c_str(), why.c_str());
    return {};
  }
  return writeBytesTemporary(folder, name, bytes, target);
}

std::string writeBytesTemporary(const std::string& folder, const std::string& name,
                                const std::vector<uint8_t>& bytes, const std::string& target) {
  std::string why;
  std::string temp;
  int fd = FileUtils::createTemporary(folder, name, temp, why);
  if (fd < 0) {
    logError("cannot write %s: %s", target.c_str(), why.c_str());
    return {};
  }
  bool written = writeAll(fd, bytes, why);
  // close runs even after a failed write, and may itself report a late write error; an earlier
  // reason is kept over its own.
  if (::close(fd) != 0 && written) {
    why = std::strerror(errno);
    written = false;
  }
  if (!written) {
    logError("cannot write %s: %s", target.c_str(), why.c_str());
    ::unlink(temp.c_str());
    return {};
  }
  return temp;
}

// The temporary is made in the target's own folder because rename can't cross file systems. Until
// the rename succeeds, a file already at `path` stays untouched.
bool writePng(const std::string& path, const Image& image, PngPacking packing, WorkPacer* pacer) {
  const std::string folder = parentFolder(path);
  std::string temp = writePngTemporary(folder, fileName(path), image, packing, path, pacer);
  if (temp.empty()) return false;
  // From here the temporary is a file of this call's own: on failure it goes, nothing else does.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    logError("cannot write %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // The rename has already taken effect, so a failed folder sync doesn't change the result.
  syncFolder(folder);
  return true;
}

}  // namespace gw
