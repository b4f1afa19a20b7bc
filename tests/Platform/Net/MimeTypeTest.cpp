/*
 * Checks that the MIME type follows the extension in either letter case and falls back to
 * application/octet-stream when the extension is missing, empty or unknown, even if a folder name
 * holds a dot.
 */
#include "Platform/Net/MimeType.h"

#include <gtest/gtest.h>

TEST(MimeType, FollowsTheExtensionIgnoringCase) {
  struct Case { const char* path; const char* want; };
  const Case cases[] = {
      {"/a/b/index.m3u8", "application/x-mpegURL"},
      {"/a/seg-001.ts", "video/MP2T"},
      {"/a/SEG.TS", "video/MP2T"},
      {"/a/movie.mp4", "video/mp4"},
      {"/p.png", "image/png"},
      {"/a.b/noextension", "application/octet-stream"},
      {"/a/trailingdot.", "application/octet-stream"},
      {"/a/file.unknown", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(kes::MimeType::forPath(c.path), c.want) << c.path;
}
