/*
 * Builds small pictures in memory, puts them through decoding, lookup by name, cap stretching,
 * cropping and copying, and judges the results by size and by single pixels. Colours are compared
 * with a tolerance or threshold, since encoding may shift a channel a little. Each canvas sits in
 * an inner block so that it is gone before its picture is copied, cropped or read.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

namespace kes {
namespace {

// Encodes one flat RGB colour as a JPEG in memory. All rows are equal, so one row buffer is filled
// once and handed to libjpeg for each scanline.
std::string jpegBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and zero size libjpeg allocates the output itself; out and size are final
  // only after jpeg_finish_compress, and freeing the buffer is left to the caller.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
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
  std::string png = Image::blank(1, 1, Color::redColor()).pngData();
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  // After the 8 signature bytes the header chunk has its length at 8, type at 12, width at 16 and
  // height at 20. The checksum covers the type and 13 data bytes, 17 from offset 12, so it lies at
  // 12 + 17 = 29.
  put32(16, w);
  put32(20, h);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  put32(29, static_cast<uint32_t>(crc));
  return png;
}

TEST(Image, DecodesPngAndJpegAndRefusesOtherBytes) {
  const Image png = Image::imageWithData(Image::blank(3, 2, Color(0, 0, 1, 0.5)).pngData());
  ASSERT_TRUE(png);
  EXPECT_EQ(png.size(), Size(3, 2));
  EXPECT_NEAR(png.pixelAt(1, 1).alpha, 0.5, 0.01);
  EXPECT_NEAR(png.pixelAt(1, 1).blue, 1.0, 0.01);

  const Image jpg = Image::imageWithData(jpegBytes(8, 4, 255, 0, 0));
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg.size(), Size(8, 4));
  EXPECT_GT(jpg.pixelAt(4, 2).red, 0.9);

  for (const std::string& bad : {std::string(), std::string("GIF89a..."), std::string("\x89PNG\r\n\x1a\nxxxx", 12),
                                 jpegBytes(8, 4, 0, 0, 0).substr(0, 40)})
    EXPECT_FALSE(Image::imageWithData(bad)) << bad.size();
  EXPECT_FALSE(Image::imageWithData(pngClaiming(60000, 60000)));   // would need 14 GB
}

TEST(Image, NamedPicturesWithOrWithoutExtension) {
  const auto dir = std::filesystem::temp_directory_path() / "kes-image-named";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(Image::blank(4, 4, Color::greenColor()).writePng((dir / "nb_bg100.png").string()));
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
  // A left cap of 10 leaves one column to stretch and 21 - 10 - 1 = 10 for the right cap; at 200
  // wide the middle covers x 10 to 189.
  const Image caps = src.stretchableImageWithLeftCapWidth(10, 0);
  EXPECT_EQ(caps.capInsets(), EdgeInsets(0, 10, 0, 10));
  Image out = Image::blank(200, 21);
  {
    Canvas c(out);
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
  // The rectangle is clipped to the picture: 4 to 10 leaves 6 each way. Crop pixel (3, 3) is
  // source pixel (7, 7), inside the black square.
  const Image crop = src.cropped(Rect(4, 4, 20, 20));
  EXPECT_EQ(crop.size(), Size(6, 6));
  EXPECT_LT(crop.pixelAt(3, 3).red, 0.1);
  EXPECT_FALSE(src.cropped(Rect(20, 20, 5, 5)));
  EXPECT_EQ(src.scaledToSize({5, 5}).size(), Size(5, 5));

  Image copy = src;
  {
    Canvas c(copy);
    c.clear(Color::redColor());
  }
  // Green tells white from red here, as the red channel is full in both.
  EXPECT_GT(src.pixelAt(0, 0).green, 0.9);   // the original kept its pixels
  EXPECT_FALSE(copy.sharesPixelsWith(src));
}

}  // namespace
}  // namespace kes
