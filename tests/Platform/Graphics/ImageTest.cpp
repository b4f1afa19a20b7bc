/*
 * Builds PNG, JPEG, GIF and WebP data in memory, with the encoder libraries or by patching header
 * bytes, and checks what Image decodes from it. Good data must give the right size and pixels;
 * cut-off, animated WebP or oversized data must give a null picture. Further tests cover lookup by
 * name, stretching between caps, cropping, scaling, and copies that part from their original when
 * drawn into.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

namespace kes {
namespace {

// Compresses a picture of one colour by writing the same row for every scanline. JPEG is lossy
// even at quality 95, so decoded colours should be compared with a margin.
std::string jpegBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The error handler must be in place before the compressor is created, because creation can
  // already report errors through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and a size of 0 the library allocates the memory itself. Both variables
  // hold their final values only after jpeg_finish_compress, and the caller has to release the
  // buffer with free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also set a quality,
  // so the wanted one has to come after them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(w * 3);
  for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  free(out);
  return bytes;
}

// A PNG whose header claims a size, with a correct header checksum.
std::string pngClaiming(uint32_t w, uint32_t h) {
  // A PNG starts with 8 signature bytes, then the header chunk: length at 8, type at 12, width at
  // 16, height at 20 and, after 13 bytes of data, the checksum at 29.
  std::string png = Image::blank(1, 1, Color::redColor()).pngData();
  auto put32 = [&](size_t at, uint32_t v) {
    // PNG numbers have their high byte first: 60000, or 0xEA60, is stored as 00 00 EA 60.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  put32(16, w);
  put32(20, h);
  // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12. It is
  // computed after both sizes are patched; with the old one, the picture could be refused for its
  // checksum and the size check would go untested.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  put32(29, static_cast<uint32_t>(crc));
  return png;
}

TEST(Image, DecodesPngAndJpegAndRefusesOtherBytes) {
  const Image png = Image::imageWithData(Image::blank(3, 2, Color(0, 0, 1, 0.5)).pngData());
  ASSERT_TRUE(png);
  EXPECT_EQ(png.size(), Size(3, 2));
  EXPECT_NEAR(png.pixelAt(1, 1).alpha, 0.5, 0.01);
  // Blue reads as 1 and not 0.5: pixelAt returns the colour without the alpha multiplied in.
  EXPECT_NEAR(png.pixelAt(1, 1).blue, 1.0, 0.01);

  const Image jpg = Image::imageWithData(jpegBytes(8, 4, 255, 0, 0));
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg.size(), Size(8, 4));
  EXPECT_GT(jpg.pixelAt(4, 2).red, 0.9);

  // No bytes at all, a GIF signature followed by dots, a PNG signature with four stray bytes, and
  // a JPEG cut after 40 bytes.
  for (const std::string& bad : {std::string(), std::string("GIF89a..."), std::string("\x89PNG\r\n\x1a\nxxxx", 12),
                                 jpegBytes(8, 4, 0, 0, 0).substr(0, 40)})
    EXPECT_FALSE(Image::imageWithData(bad)) << bad.size();
  EXPECT_FALSE(Image::imageWithData(pngClaiming(60000, 60000)));   // would need 14 GB
}

// ---- GIF pictures made with giflib's encoder.

struct GifFrame {
  // Place and size on the screen; the frame may reach beyond it.
  int left, top, width, height;
  std::vector<GifPixelType> indices;   // row by row
  // Changes only the order in which rows are stored; indices run from top to bottom either way.
  bool interlaced = false;
  // The palette index that shows as clear. With the default, no graphics control extension is
  // written for the frame.
  int transparent = NO_TRANSPARENT_COLOR;
};

// Write callback for giflib: UserData is the string given to EGifOpen. Returning the full length
// reports success; giflib takes a shorter count as a write error.
int appendGif(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

// A palette of 16 colours: index i is (16 i, 255 - 16 i, 8 i).
std::string gifBytes(int screenWidth, int screenHeight, const std::vector<GifFrame>& frames) {
  std::vector<GifColorType> colors(16);
  for (int i = 0; i < 16; ++i)
    colors[i] = {static_cast<GifByteType>(16 * i), static_cast<GifByteType>(255 - 16 * i), static_cast<GifByteType>(8 * i)};
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGif, &error);
  // Selects GIF89a, the version that has the graphics control extension. It must precede the
  // screen descriptor, since that call already writes the version.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(16, colors.data());
  EGifPutScreenDesc(gif, screenWidth, screenHeight, 4, 0, map);
  // The screen descriptor took its own copy of the palette, so this one can go.
  GifFreeMapObject(map);
  for (const auto& f : frames) {
    if (f.transparent != NO_TRANSPARENT_COLOR) {
      // The extension applies to the picture that follows it, so it is written before the frame's
      // descriptor.
      GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, f.transparent};
      GifByteType ext[4];
      const size_t length = EGifGCBToExtension(&gcb, ext);
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), ext);
    }
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
    std::vector<int> order;
    if (f.interlaced) {
      // Interlaced rows come in four passes. For a height of 11 the order is 0, 8, then 4, then 2,
      // 6, 10, then 1, 3, 5, 7, 9.
      const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < f.height; y += steps[pass]) order.push_back(y);
    } else {
      for (int y = 0; y < f.height; ++y) order.push_back(y);
    }
    for (int y : order) {
      // The row is copied because the frame is const and EGifPutLine wants a row it may write to.
      std::vector<GifPixelType> row(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
      EGifPutLine(gif, row.data(), f.width);
    }
  }
  // Closing appends the trailer to out, so it has to happen before out is returned.
  EGifCloseFile(gif, &error);
  return out;
}

// Must follow the same formula as the palette in gifBytes, or the expected colours would no longer
// match the encoded ones.
Color gifColor(int i) { return Color::rgb255(16 * i, 255 - 16 * i, 8 * i); }

void expectColor(const Color& got, const Color& want, const std::string& where) {
  EXPECT_NEAR(got.red, want.red, 0.01) << where;
  EXPECT_NEAR(got.green, want.green, 0.01) << where;
  EXPECT_NEAR(got.blue, want.blue, 0.01) << where;
  EXPECT_NEAR(got.alpha, want.alpha, 0.01) << where;
}

TEST(Image, DecodesTheFirstGifFrameOnAClearScreen) {
  std::vector<GifPixelType> rows(2 * 11);   // row y in colour y
  // A colour of its own for each row makes a row that lands in the wrong place visible.
  for (int y = 0; y < 11; ++y) rows[y * 2] = rows[y * 2 + 1] = static_cast<GifPixelType>(y);
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    std::vector<GifFrame> frames;
    std::vector<std::pair<Point, Color>> want;
  };
  // In the first case index 2 is the transparent one, so the middle pixel is clear. In the
  // clipping case a 4 x 4 frame placed at (2, 2) on a 4 x 4 screen shows only its first 2 x 2
  // pixels.
  const Case cases[] = {
      {"plain with a transparent index", 3, 1, {{0, 0, 3, 1, {1, 2, 3}, false, 2}},
       {{{0, 0}, gifColor(1)}, {{1, 0}, Color::clearColor()}, {{2, 0}, gifColor(3)}}},
      {"interlaced rows land in their places", 2, 11, {{0, 0, 2, 11, rows, true}},
       {{{0, 0}, gifColor(0)}, {{1, 3}, gifColor(3)}, {{0, 4}, gifColor(4)}, {{1, 9}, gifColor(9)},
        {{0, 10}, gifColor(10)}}},
      {"a frame partly off the screen is clipped", 4, 4, {{2, 2, 4, 4, std::vector<GifPixelType>(16, 5)}},
       {{{1, 1}, Color::clearColor()}, {{2, 2}, gifColor(5)}, {{3, 3}, gifColor(5)}}},
      {"only the first frame of an animation", 2, 2,
       {{0, 0, 2, 2, {7, 7, 7, 7}}, {0, 0, 2, 2, {9, 9, 9, 9}}},
       {{{0, 0}, gifColor(7)}, {{1, 1}, gifColor(7)}}},
  };
  for (const auto& c : cases) {
    const Image image = Image::imageWithData(gifBytes(c.screenWidth, c.screenHeight, c.frames));
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image.size(), Size(c.screenWidth, c.screenHeight)) << c.name;
    for (const auto& [at, color] : c.want)
      expectColor(image.pixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), color,
                  std::string(c.name) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
  }
}

TEST(Image, RefusesBrokenOrOversizedGifs) {
  // The frame has no transparent index, so no extension comes between palette and descriptor. The
  // offsets used below rely on that: 13 + 48 = 61.
  const std::string good = gifBytes(4, 4, {{0, 0, 4, 4, std::vector<GifPixelType>(16, 1)}});
  ASSERT_TRUE(Image::imageWithData(good));
  // The frame's descriptor follows the header (13 bytes) and the palette (48).
  ASSERT_EQ(good[61], ',');
  std::string hugeFrame = good;
  // After the comma at 61 come left and top, two bytes each, then width at 66 and height at 68.
  // The screen stays 4 x 4, so only the frame is too large.
  hugeFrame.replace(66, 4, "\xff\xff\xff\xff");   // 65535 x 65535
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut off in the picture data", good.substr(0, good.size() - 6)},
      {"cut off in the header", good.substr(0, 10)},
      {"no picture at all", gifBytes(4, 4, {})},
      {"a screen above the pixel cap", gifBytes(65535, 65535, {{0, 0, 1, 1, {1}}})},
      {"a frame above the pixel cap", hugeFrame},
  };
  for (const auto& c : cases) EXPECT_FALSE(Image::imageWithData(c.bytes)) << c.name;
}

// ---- WebP pictures made with libwebp's encoder.

std::string webpLossless(int w, int h, const std::vector<uint8_t>& rgba) {
  uint8_t* out = nullptr;
  // The stride is in bytes, four for each pixel of a row.
  const size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
  std::string bytes(reinterpret_cast<char*>(out), size);
  WebPFree(out);
  return bytes;
}

// The smallest header of an animated WebP: a VP8X chunk with the animation flag.
std::string webpAnimationHeader() {
  std::string b(30, '\0');
  b.replace(0, 4, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 30 - 8 = 22.
  b[4] = 22;
  b.replace(8, 8, "WEBPVP8X");
  // Length of the chunk's data: 4 bytes of flags and reserved space and two sizes of 3 bytes.
  b[16] = 10;
  b[20] = 0x02;
  // Width and height are stored less one, so 9 and 9 claim a picture of 10 x 10.
  b[24] = 9;
  b[27] = 9;
  return b;
}

TEST(Image, DecodesStillWebpAndRefusesAnimatedOrBrokenOnes) {
  // Three pixels in RGBA order: opaque red, blue with alpha 128, and green with alpha 0.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 0};
  const std::string still = webpLossless(3, 1, rgba);
  const Image image = Image::imageWithData(still);
  ASSERT_TRUE(image);
  EXPECT_EQ(image.size(), Size(3, 1));
  expectColor(image.pixelAt(0, 0), Color::redColor(), "opaque red");
  expectColor(image.pixelAt(1, 0), Color(0, 0, 1, 128 / 255.0), "half-clear blue");
  // The stored green is invisible at alpha 0, and the pixel has to read as the clear colour in all
  // four channels.
  expectColor(image.pixelAt(2, 0), Color::clearColor(), "clear");

  // The last case gives its length of 16 explicitly, as the string would otherwise end at the
  // first zero byte.
  for (const std::string& bad : {still.substr(0, still.size() / 2), webpAnimationHeader(),
                                 std::string("RIFF\0\0\0\0WEBPVP8 ", 16) + "garbage"})
    EXPECT_FALSE(Image::imageWithData(bad)) << bad.size();
}

TEST(Image, NamedPicturesWithOrWithoutExtension) {
  const auto dir = std::filesystem::temp_directory_path() / "kes-image-named";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(Image::blank(4, 4, Color::greenColor()).writePng((dir / "nb_bg100.png").string()));
  // The lookups below search this folder, so it has to be set before them.
  AppFolders::setResources(dir.string());
  EXPECT_EQ(Image::imageNamed("nb_bg100").size(), Size(4, 4));
  EXPECT_EQ(Image::imageNamed("nb_bg100.png").size(), Size(4, 4));
  EXPECT_FALSE(Image::imageNamed("missing"));
  std::filesystem::remove_all(dir);
}

TEST(Image, StretchableCapsKeepTheirPixels) {
  // A 21 x 21 picture: red left cap of 10, blue middle column, green right.
  Image src = Image::blank(21, 21, Color::redColor());
  {
    Canvas c(src);
    c.fillRect(Rect(10, 0, 1, 21), Color::blueColor());
    c.fillRect(Rect(11, 0, 10, 21), Color::greenColor());
  }
  // A left cap of 10 leaves one column to stretch and 21 - 10 - 1 = 10 for the right cap. A top
  // cap of 0 gives no caps at top and bottom.
  const Image caps = src.stretchableImageWithLeftCapWidth(10, 0);
  EXPECT_EQ(caps.capInsets(), EdgeInsets(0, 10, 0, 10));
  Image out = Image::blank(200, 21);
  {
    Canvas c(out);
    // Both caps stay 10 wide, so the single blue column fills the 180 pixels from x = 10 to 189.
    // The three points checked below lie one in each part.
    c.drawImage(caps, Rect(0, 0, 200, 21));
  }
  EXPECT_GT(out.pixelAt(5, 10).red, 0.9);     // left cap
  EXPECT_GT(out.pixelAt(100, 10).blue, 0.9);  // stretched middle
  EXPECT_GT(out.pixelAt(195, 10).green, 0.9); // right cap
}

TEST(Image, CropScaleAndCopyOnDraw) {
  Image src = Image::blank(10, 10, Color::whiteColor());
  {
    Canvas c(src);
    c.fillRect(Rect(5, 5, 5, 5), Color::blackColor());
  }
  // The rect is cut to the picture, from 4 to 10 on both axes, which gives 6 x 6. Pixel (3, 3) of
  // the result is (7, 7) of the source, inside the black square.
  const Image crop = src.cropped(Rect(4, 4, 20, 20));
  EXPECT_EQ(crop.size(), Size(6, 6));
  EXPECT_LT(crop.pixelAt(3, 3).red, 0.1);
  // A rect wholly outside leaves nothing to crop and gives a null picture.
  EXPECT_FALSE(src.cropped(Rect(20, 20, 5, 5)));
  EXPECT_EQ(src.scaledToSize({5, 5}).size(), Size(5, 5));

  // The copy is made before any drawing into it; the canvas must then give it pixels of its own,
  // or the red would show in src as well.
  Image copy = src;
  {
    Canvas c(copy);
    c.clear(Color::redColor());
  }
  EXPECT_GT(src.pixelAt(0, 0).green, 0.9);   // the original kept its pixels
  EXPECT_FALSE(copy.sharesPixelsWith(src));
}

}  // namespace
}  // namespace kes
