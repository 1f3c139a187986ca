#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/core/dialog_folder.h"
#include "desktop/core/file_names.h"
#include "desktop/core/shared_state.h"
#include "tests/support/platform_doubles.h"

namespace {

TEST(DesktopDialogFolder, FolderPartTakesBothSeparators) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"/a/b/f.dat", "/a/b"},
      {"C:\\data\\lidar\\f.dat", "C:\\data\\lidar"},
      {"C:\\data/mixed\\f.dat", "C:\\data/mixed"},
      {"/a/b/", "/a/b"},
      {"/f.dat", "/"},
      {"C:\\f.dat", "C:\\"},
      {"C:/f.dat", "C:/"},
      {"f.dat", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
}

TEST(DesktopDialogFolder, PathInFolderJoinsWithASlash) {
  EXPECT_EQ(pathInFolder("/a/b", "x_curtain.jpg"), "/a/b/x_curtain.jpg");
  EXPECT_EQ(pathInFolder("C:\\data", "x.jpg"), "C:\\data/x.jpg");
  EXPECT_EQ(pathInFolder("/", "x.jpg"), "/x.jpg");
  EXPECT_EQ(pathInFolder("C:\\", "x.jpg"), "C:\\x.jpg");
  EXPECT_EQ(pathInFolder("", "x.jpg"), "x.jpg");
  EXPECT_EQ(pathInFolder("/a", ""), "/a/");
}

TEST(DesktopDialogFolder, RemembersTheFolderOfTheChosenFile) {
  SharedState state;
  state.StartDir = "/start";
  EXPECT_EQ(state.DialogFolder, "");
  rememberChosenFile(state, "/a/b/f.dat");
  EXPECT_EQ(state.DialogFolder, "/a/b");
  rememberChosenFile(state, "");  // cancelled
  EXPECT_EQ(state.DialogFolder, "/a/b");
  rememberChosenFile(state, "plot.jpg");  // no folder to go by
  EXPECT_EQ(state.DialogFolder, "/a/b");
  rememberChosenFile(state, "D:\\images\\plot.jpg");
  EXPECT_EQ(state.DialogFolder, "D:\\images");
  rememberChosenFile(state, "/c/img.jpg");
  EXPECT_EQ(state.DialogFolder, "/c");
  EXPECT_EQ(state.StartDir, "/start");
}

// Folders under a fresh one: a/b, and a regular file f.
class DesktopNearestFolder : public ::testing::Test {
 protected:
  DesktopNearestFolder() {
    std::filesystem::create_directories(root.file("a/b"));
    testing_support::writeFile(root.file("f"), "not a folder");
  }
  // `relative` under the fresh folder; the folder itself for "".
  std::string under(const std::string& relative) const {
    return relative.empty() ? root.path() : root.file(relative);
  }
  testing_support::TempDir root;
};

TEST_F(DesktopNearestFolder, GoesUpToAFolderThatExists) {
  struct Case {
    const char* folder;   // under the fresh folder
    const char* nearest;  // under the fresh folder
  } cases[] = {
      {"a/b", "a/b"},
      {"a/b/", "a/b/"},  // kept as written
      {"a/gone", "a"},
      {"a/gone/deeper/still", "a"},
      {"a/b/gone/", "a/b"},
      {"gone", ""},
      {"f", ""},  // a file stands at the name
      {"f/x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestExistingFolder(under(c.folder)), under(c.nearest)) << c.folder;
}

TEST_F(DesktopNearestFolder, NoneForARelativeOrEmptyFolder) {
  EXPECT_EQ(nearestExistingFolder("/"), "/");
  testing_support::CurrentDirScope inRoot(root.path());
  // Relative to nothing the dialogs know: a folder that exists from the
  // current folder does not count either.
  for (const char* folder : {"", "a/b", "a/gone", "D:\\images", "C:\\"})
    EXPECT_EQ(nearestExistingFolder(folder), "") << folder;
}

// A dialog opens in the remembered folder while it exists, else in the
// nearest folder above it that does; where there is none (nothing remembered,
// a relative path), in the start folder, or above it when it is gone too.
TEST_F(DesktopNearestFolder, DialogsOpenInTheNearestExistingFolder) {
  struct Case {
    const char* remembered;  // "": nothing; "/...": under the fresh folder; other: as it is
    const char* start;       // under the fresh folder
    const char* opens;       // under the fresh folder
  } cases[] = {
      {"", "a", "a"},
      {"/a/b", "a", "a/b"},
      {"/a/b/gone", "a", "a/b"},
      {"/a/b/gone/deeper", "a", "a/b"},
      {"/gone", "a/b", ""},
      {"D:\\images", "a/b", "a/b"},
      {"relative/a", "a/b", "a/b"},
      {"", "a/gone", "a"},
      {"D:\\images", "a/gone/deeper", "a"},
      {"/a/gone", "a/gone", "a"},
  };
  for (const Case& c : cases) {
    SharedState state;
    state.StartDir = under(c.start);
    std::string remembered = c.remembered;
    state.DialogFolder = !remembered.empty() && remembered[0] == '/' ? under(remembered.substr(1)) : remembered;
    EXPECT_EQ(dialogFolder(state), under(c.opens)) << c.remembered << " from " << c.start;
  }
}

}  // namespace
