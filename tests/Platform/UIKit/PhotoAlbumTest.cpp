/*
 * Checks that pictures are saved as separate files in the user's pictures folder and that failures
 * are reported as text. The fixture points the environment at a temporary home, and saveAndWait()
 * turns the asynchronous save into a plain result, where nullopt means success.
 */
#include "Platform/UIKit/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Foundation/FileManager.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/VirtualClockTest.h"

namespace kes {
namespace {

// HOME and XDG_CONFIG_HOME point into a throw-away folder for the test.
struct PhotoAlbumTest : testing::VirtualClockTest {
  void SetUp() override {
    VirtualClockTest::SetUp();
    // The old values must be read before they are overwritten. The environment belongs to the
    // whole process, so TearDown has to put them back for the tests that follow.
    keep("HOME", savedHome);
    keep("XDG_CONFIG_HOME", savedConfig);
    ::setenv("HOME", home.dir().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    restore("HOME", savedHome);
    restore("XDG_CONFIG_HOME", savedConfig);
    VirtualClockTest::TearDown();
  }
  // A variable that is not set leaves the optional empty, and restore() then unsets it instead of
  // setting it to an empty string.
  static void keep(const char* name, std::optional<std::string>& into) {
    if (const char* v = std::getenv(name)) into = v;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  std::optional<std::string> saveAndWait(const Image& image) {
    // Starts as an error text, so a completion that does not come cannot pass for success. The
    // callback writes to these locals by reference and must therefore run before the function
    // returns.
    std::optional<std::string> result = "not reported";
    bool reported = false;
    PhotoAlbum::writeImageToSavedPhotosAlbum(image, [&](const std::optional<std::string>& error) {
      EXPECT_TRUE(RunLoop::isMainThread());
      result = error;
      reported = true;
    });
    EXPECT_FALSE(reported) << "the completion comes on a later turn";
    drain();
    EXPECT_TRUE(reported);
    return result;
  }

  test::TemporaryHome home;
  std::optional<std::string> savedHome, savedConfig;
};

TEST_F(PhotoAlbumTest, SavesEachPictureUnderItsOwnNameInThePicturesFolder) {
  const Image red = Image::blank(8, 6, Color::redColor());
  EXPECT_EQ(saveAndWait(red), std::nullopt);
  EXPECT_EQ(saveAndWait(red), std::nullopt);
  const std::string folder = home.dir() + "/Pictures";
  const auto names = FileManager::list(folder);
  ASSERT_EQ(names.size(), 2u);
  // The same picture is saved twice, so a name that depended on the content alone would overwrite
  // the first file.
  EXPECT_NE(names[0], names[1]);
  const Image back = Image::imageWithContentsOfFile(FileManager::join(folder, names[1]));
  EXPECT_EQ(back.pixelWidth(), 8);
  EXPECT_EQ(back.pixelAt(2, 2), Color::redColor());

  ASSERT_TRUE(FileManager::createDirectories(home.dir() + "/.config"));
  // The desktop's own setting replaces the default folder, with $HOME expanded to the temporary
  // home and the comment line skipped.
  FileManager::writeFileAtomically(home.dir() + "/.config/user-dirs.dirs",
                                   "# made by hand\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(PhotoAlbum::picturesFolder(), home.dir() + "/Bilder");
  EXPECT_EQ(saveAndWait(red), std::nullopt);
  EXPECT_EQ(FileManager::list(home.dir() + "/Bilder").size(), 1u);
}

TEST_F(PhotoAlbumTest, ReportsWhyAPictureWasNotSaved) {
  EXPECT_EQ(saveAndWait(Image()), "no picture to save");
  // A plain file already holds the name Pictures, so the folder cannot be made there and the save
  // has to fail.
  FileManager::writeFileAtomically(home.dir() + "/Pictures", "a file where the folder belongs");
  const auto error = saveAndWait(Image::blank(2, 2, Color::redColor()));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("pictures folder"), std::string::npos) << *error;
}

}  // namespace
}  // namespace kes
