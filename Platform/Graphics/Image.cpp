/*
 * Turns PNG, JPEG, GIF and WebP bytes into Cairo ARGB32 surfaces, and crops, scales, reads and
 * re-encodes them. The leading bytes choose the decoder; it checks the dimensions before
 * allocating pixels, unpacks to straight RGBA and ends in surfaceFromRgba, which premultiplies. A
 * failure travels up as a null surface and becomes a null Image. Copies of an Image share one
 * surface but have their own caps, so makePixelsUnique has to run before shared pixels change. A
 * drawer count attached to the surface makes a copy taken during drawing get its own pixels at
 * once.
 */
#include "Platform/Graphics/Image.h"

#include <cairo.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/ScaledImageCache.h"

namespace kes {

namespace {

using Pixels = std::vector<uint8_t>;   // straight RGBA, row by row

// The sides are checked before the product, and the product is 64-bit, so it cannot overflow.
bool sizeAllowed(uint64_t w, uint64_t h) {
  return w > 0 && h > 0 && w <= 65535 && h <= 65535 && w * h <= static_cast<uint64_t>(Image::kMaxPixels);
}

// Cairo wants each pixel as one native-endian word with the colours already multiplied by alpha:
// red 200 at alpha 128 is stored as 200 * 128 / 255 = 100. The division rounds down, so a colour
// never exceeds its alpha. The caller owns the returned surface.
cairo_surface_t* surfaceFromRgba(const Pixels& rgba, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports a failed creation through an error surface, not a null pointer, and that surface
  // still has to be released.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  // Writing to the pixels directly needs a flush before and mark_dirty after, or Cairo may work
  // from stale contents.
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and is Cairo's choice, so the row address is computed before the cast
    // to words.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    const uint8_t* src = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint32_t a = src[x * 4 + 3];
      const uint32_t r = src[x * 4] * a / 255, g = src[x * 4 + 1] * a / 255, b = src[x * 4 + 2] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

cairo_surface_t* decodePng(const std::string& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // This reads only the header, so an oversized picture is turned away before its pixel buffer
  // exists.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if (!sizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return nullptr;
  }
  // Asking for RGBA makes libpng convert palette, grey and 16-bit pictures to four 8-bit channels.
  image.format = PNG_FORMAT_RGBA;
  Pixels rgba(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which is the layout surfaceFromRgba reads.
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return surfaceFromRgba(rgba, static_cast<int>(image.width), static_cast<int>(image.height));
}

// base must stay the first member: libjpeg knows only a pointer to it, and jpegFail casts that
// pointer back to the whole struct.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return; jumping back to
// decodeJpegInto turns the error into a failed decode.
void jpegFail(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

// Warnings are dropped without failing the decode, so a file with damage libjpeg can recover from
// still gives a picture.
void jpegQuiet(j_common_ptr, int) {}

// Plain C state only between setjmp and longjmp: no destructors are skipped.
bool decodeJpegInto(const std::string& bytes, Pixels& rgba, int& width, int& height) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegFail;
  err.base.emit_message = jpegQuiet;
  // A jump from jpegFail arrives here with a nonzero value, and the decoder's memory is released
  // in one place. The pixel vector belongs to decodeJpeg, whose frame the jump does not cross.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !sizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // This libjpeg-turbo format writes four bytes per pixel with alpha 255. It has to be set after
  // jpeg_read_header, which fills in the defaults, and before decompression starts.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the target row is worked out anew for each
    // call.
    JSAMPROW row = rgba.data() + static_cast<size_t>(info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

cairo_surface_t* decodeJpeg(const std::string& bytes) {
  Pixels rgba;
  int w = 0, h = 0;
  if (!decodeJpegInto(bytes, rgba, w, h)) return nullptr;
  return surfaceFromRgba(rgba, w, h);
}

// ---- GIF: the first image of the stream on a clear screen of the stream's size.

struct GifSource {
  // Held by reference: the string must outlive the GIF handle that reads from it. The offset
  // beside it marks the next unread byte.
  const std::string& bytes;
  size_t at = 0;
};

// At the end of the data this returns fewer bytes than asked, down to 0, which giflib takes as a
// read error; a cut-off stream therefore fails instead of reading past the string.
int gifRead(GifFileType* gif, GifByteType* out, int length) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (length <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(length), src->bytes.size() - src->at);
  std::memcpy(out, src->bytes.data() + src->at, n);
  src->at += n;
  return static_cast<int>(n);
}

// Lets the unique_ptr in decodeGif close the handle on each of its return paths; the close error
// is of no use by then.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The rows of a frame in the order the stream holds them: interlaced frames
// come as every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> gifRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9, so each row comes
  // once.
  const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
  return rows;
}

// A GIF holds only the colours of its map; an index past the map, like the
// transparent one, leaves the pixel clear.
bool readGifFrame(GifFileType* gif, int transparent, Pixels& rgba, int& width, int& height) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& frame = gif->Image;
  // A frame's own colour map wins over the one shared by the stream.
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || !sizeAllowed(static_cast<uint64_t>(std::max(frame.Width, 0)),
                                           static_cast<uint64_t>(std::max(frame.Height, 0))))
    return false;
  // The result has the size of the stream's screen, not of the frame, and starts fully clear, so
  // whatever the frame does not cover stays transparent. decodeGif has already checked the screen
  // size.
  width = gif->SWidth;
  height = gif->SHeight;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (int row : gifRowOrder(frame.Height, frame.Interlace)) {
    // Lines come one after another from the compressed stream, so a row that falls off the screen
    // still has to be read before it is skipped.
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return false;
    const int y = frame.Top + row;
    if (y < 0 || y >= height) continue;   // a frame may stand partly off the screen
    for (int x = 0; x < frame.Width; ++x) {
      const int px = frame.Left + x;
      const int index = line[static_cast<size_t>(x)];
      if (px < 0 || px >= width || index == transparent || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      uint8_t* out = &rgba[(static_cast<size_t>(y) * width + px) * 4];
      out[0] = c.Red;
      out[1] = c.Green;
      out[2] = c.Blue;
      out[3] = 255;
    }
  }
  return true;
}

// Reads an extension; a graphics control block names the transparent index.
bool readGifExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* data = nullptr;
  if (DGifGetExtension(gif, &code, &data) == GIF_ERROR) return false;
  // giflib puts the block's length in the first byte, and a graphics control block holds 4 bytes;
  // the content starts one byte later.
  if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] == 4) {
    GraphicsControlBlock gcb;
    if (DGifExtensionToGCB(data[0], data + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
  }
  // The remaining sub-blocks must be consumed until giflib sets data to null, or the next record
  // type would be read from the middle of this extension.
  while (data)
    if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) return false;
  return true;
}

// Walks the records in stream order and returns at the first image. Extensions before it may set
// the transparent index, with the last graphics control block winning; later frames are not read.
cairo_surface_t* decodeGif(const std::string& bytes) {
  GifSource source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, gifRead, &error));
  if (!gif || !sizeAllowed(static_cast<uint64_t>(std::max(gif->SWidth, 0)),
                           static_cast<uint64_t>(std::max(gif->SHeight, 0))))
    return nullptr;
  // This is -1, which no pixel index equals, so without a graphics control block no colour is
  // treated as transparent.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return nullptr;
    if (type == TERMINATE_RECORD_TYPE) return nullptr;   // no image at all
    if (type == EXTENSION_RECORD_TYPE) {
      if (!readGifExtension(gif.get(), transparent)) return nullptr;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    Pixels rgba;
    int w = 0, h = 0;
    if (!readGifFrame(gif.get(), transparent, rgba, w, h)) return nullptr;
    return surfaceFromRgba(rgba, w, h);
  }
}

// ---- WebP: still pictures only; an animation has no one picture to show.

cairo_surface_t* decodeWebp(const std::string& bytes) {
  // The features come from the header alone, so animations and oversized pictures are refused
  // before pixels are allocated.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK) return nullptr;
  if (features.has_animation || !sizeAllowed(static_cast<uint64_t>(std::max(features.width, 0)),
                                             static_cast<uint64_t>(std::max(features.height, 0))))
    return nullptr;
  const int w = features.width, h = features.height;
  Pixels rgba(static_cast<size_t>(w) * h * 4);
  if (!WebPDecodeRGBAInto(data, bytes.size(), rgba.data(), rgba.size(), w * 4)) return nullptr;
  return surfaceFromRgba(rgba, w, h);
}

bool looksLikeGif(const std::string& b) {
  return b.size() > 6 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0);
}
bool looksLikeWebp(const std::string& b) {
  // Bytes 4 to 7 hold the RIFF chunk length, which varies by file, so they are not compared.
  return b.size() > 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WEBP") == 0;
}

bool looksLikePng(const std::string& b) { return b.size() > 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool looksLikeJpeg(const std::string& b) {
  return b.size() > 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8;
}

// Cairo delivers the encoded PNG in pieces; closure is the string that pngData collects them in.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Copies w x h pixels starting at (x, y) to a new surface the caller owns. The negative offset
// shifts the source, so with x = 10 its column 10 lands in column 0. The SOURCE operator writes
// colour and alpha as they are instead of blending.
cairo_surface_t* copySurface(cairo_surface_t* src, double x, double y, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, -x, -y);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Cairo tells user data apart by the key's address, so its content does not matter but there must
// be just one such object.
const cairo_user_data_key_t kDrawerKey = {};

}  // namespace

// Sharing is enough while nobody draws. With a drawer on the surface, the copy takes its own
// pixels now, or later drawing would show up in it.
Image::Image(const Image& other) : surface_(other.surface_), caps_(other.caps_), hasCaps_(other.hasCaps_) {
  if (surface_ && hasDrawer(surface_.get())) makePixelsUnique();
}

Image& Image::operator=(const Image& other) {
  if (this != &other) {
    // Goes through the copy constructor so that assignment follows the same rule about surfaces
    // being drawn on.
    Image copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void Image::addDrawer(_cairo_surface* surface, int delta) {
  // The count itself is stored as the pointer value, so there is nothing to allocate or free. A
  // count of 0 is a null pointer, which hasDrawer reads as no drawer.
  const auto count = reinterpret_cast<intptr_t>(cairo_surface_get_user_data(surface, &kDrawerKey)) + delta;
  cairo_surface_set_user_data(surface, &kDrawerKey, reinterpret_cast<void*>(std::max<intptr_t>(count, 0)), nullptr);
}

bool Image::hasDrawer(_cairo_surface* surface) {
  return cairo_surface_get_user_data(surface, &kDrawerKey) != nullptr;
}

// Takes over the caller's reference and releases it with the last Image sharing the surface. Null
// is accepted and gives a null Image, which is how the decoders report failure.
Image Image::adoptSurface(_cairo_surface* surface) {
  Image image;
  if (surface) image.surface_ = std::shared_ptr<_cairo_surface>(surface, cairo_surface_destroy);
  return image;
}

Image Image::imageWithData(const std::string& bytes) {
  if (looksLikePng(bytes)) return adoptSurface(decodePng(bytes));
  if (looksLikeJpeg(bytes)) return adoptSurface(decodeJpeg(bytes));
  if (looksLikeGif(bytes)) return adoptSurface(decodeGif(bytes));
  if (looksLikeWebp(bytes)) return adoptSurface(decodeWebp(bytes));
  return {};
}

Image Image::imageWithContentsOfFile(const std::string& path) {
  auto bytes = FileManager::readFile(path);
  if (!bytes) return {};
  return imageWithData(*bytes);
}

Image Image::imageNamed(const std::string& name) {
  if (name.empty()) return {};
  // Package pictures never change. Guarded: screens may build views off the main thread.
  static std::mutex mutex;
  static std::map<std::string, Image> cache;
  const std::string folder = AppFolders::resources();
  // The folder is part of the key, so a change of resource folder cannot return a picture from the
  // previous one.
  const std::string key = folder + "/" + name;
  {
    // The lock covers the lookup but not the decoding. Two threads may therefore decode the same
    // picture; emplace keeps the first, and the other thread returns its own equal copy.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  // The name as given is tried first: "icon" looks for icon, icon.png and icon.jpg. A file that
  // does not decode moves on to the next suffix, and a name that gives nothing is not remembered,
  // so it is searched for again next time.
  for (const char* suffix : {"", ".png", ".jpg"}) {
    const std::string path = FileManager::join(folder, name + suffix);
    if (!FileManager::exists(path) || FileManager::isDirectory(path)) continue;
    Image image = imageWithContentsOfFile(path);
    if (image) {
      std::lock_guard<std::mutex> lock(mutex);
      cache.emplace(key, image);
      return image;
    }
  }
  return {};
}

Image Image::blank(int width, int height, Color fill) {
  if (!sizeAllowed(static_cast<uint64_t>(std::max(width, 0)), static_cast<uint64_t>(std::max(height, 0)))) return {};
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // A new Cairo image surface is already fully transparent, so a clear fill needs no painting.
  if (!fill.isClear()) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  return adoptSurface(s);
}

int Image::pixelWidth() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
int Image::pixelHeight() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }
Size Image::size() const { return {pixelWidth() / scale(), pixelHeight() / scale()}; }

Image Image::stretchableImageWithLeftCapWidth(int left, int top) const {
  Image out = *this;
  if (!surface_) return out;
  left = std::clamp(left, 0, pixelWidth());
  top = std::clamp(top, 0, pixelHeight());
  // The right cap is what remains after the left cap and one column to stretch: width 21 with left
  // 10 gives right 10. A left cap of 0 means no caps across, so the whole width stretches. Rows
  // work the same way.
  const int right = left > 0 ? std::max(0, pixelWidth() - left - 1) : 0;
  const int bottom = top > 0 ? std::max(0, pixelHeight() - top - 1) : 0;
  out.caps_ = EdgeInsets(top, left, bottom, right);
  out.hasCaps_ = true;
  return out;
}

Image Image::resizableImageWithCapInsets(const EdgeInsets& caps) const {
  Image out = *this;
  out.caps_ = caps;
  out.hasCaps_ = true;
  return out;
}

Image Image::cropped(const Rect& rect) const {
  if (!surface_) return {};
  // Rounded to whole pixels and cut to the picture: on a 100-pixel-wide picture, x 90 with width
  // 30 keeps the last 10 columns. A rectangle wholly outside gives a null image. The result
  // carries no caps.
  const Rect area = rect.integral().intersection(Rect(0, 0, pixelWidth(), pixelHeight()));
  if (area.isEmpty()) return {};
  return adoptSurface(copySurface(surface_.get(), area.x(), area.y(), static_cast<int>(area.width()),
                                  static_cast<int>(area.height())));
}

Image Image::scaledToSize(Size size) const {
  const int w = static_cast<int>(std::lround(size.width));
  const int h = static_cast<int>(std::lround(size.height));
  if (!surface_ || w <= 0 || h <= 0) return {};
  Image out = blank(w, h);
  if (!out) return out;
  cairo_t* cr = cairo_create(out.surface());
  // The factors map the whole picture onto the target, each axis by itself, so 200 pixels to 50
  // scales by 0.25 and proportions may change.
  cairo_scale(cr, double(w) / pixelWidth(), double(h) / pixelHeight());
  cairo_set_source_surface(cr, surface_.get(), 0, 0);
  // The filter belongs to the current source pattern, so it must be set after the source surface.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(out.surface());
  return out;
}

std::string Image::pngData() const {
  std::string out;
  if (!surface_) return out;
  cairo_surface_flush(surface_.get());
  // On failure the bytes gathered so far are thrown away, so callers see either a whole PNG or an
  // empty string.
  if (cairo_surface_write_to_png_stream(surface_.get(), appendToString, &out) != CAIRO_STATUS_SUCCESS) return {};
  return out;
}

bool Image::writePng(const std::string& path) const {
  const std::string bytes = pngData();
  // A null image or a failed encoding ends here, before a folder or file is touched.
  if (bytes.empty()) return false;
  const std::string folder = FileManager::deletingLastComponent(path);
  if (!folder.empty()) FileManager::createDirectories(folder);
  return FileManager::writeFileAtomically(path, bytes);
}

Color Image::pixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color::clearColor();
  cairo_surface_flush(surface_.get());
  const uint8_t* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
  const double a = (v >> 24) / 255.0;
  // Fully transparent pixels return early, as the division by alpha below would have no meaning.
  if (a == 0) return Color::clearColor();
  // Undoes the premultiplying: stored red 100 at alpha 128 gives 100 / 128 = 0.78, close to the
  // original 200 / 255. The cap at 1.0 catches a stored colour above its alpha.
  auto un = [a](uint32_t c) { return std::min(1.0, (c / 255.0) / a); };
  return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
}

void Image::makePixelsUnique() {
  if (!surface_) return;
  // A sole owner keeps its surface and only the scaled copies made from it are dropped.
  if (surface_.use_count() == 1) {
    // These pixels are about to change: copies scaled from them would be stale.
    ScaledImageCache::forget(surface_.get());
    return;
  }
  // The other owners keep the old surface unchanged, so scaled copies made from it stay valid. The
  // new one starts with no drawer count, since user data is not copied along with pixels.
  cairo_surface_t* copy = copySurface(surface_.get(), 0, 0, pixelWidth(), pixelHeight());
  surface_ = std::shared_ptr<_cairo_surface>(copy, cairo_surface_destroy);
}

}  // namespace kes
