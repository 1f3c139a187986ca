#include <gtest/gtest.h>

#include <string>

#include "desktop/core/dialog_folder.h"
#include "desktop/core/file_names.h"
#include "desktop/core/shared_state.h"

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

TEST(DesktopDialogFolder, DialogsOpenWhereTheLastFileWasChosen) {
  SharedState state;
  state.StartDir = "/start";
  EXPECT_EQ(dialogFolder(state), "/start");
  rememberChosenFile(state, "/a/b/f.dat");
  EXPECT_EQ(state.DialogFolder, "/a/b");
  EXPECT_EQ(dialogFolder(state), "/a/b");
  rememberChosenFile(state, "");  // cancelled
  EXPECT_EQ(dialogFolder(state), "/a/b");
  rememberChosenFile(state, "plot.jpg");  // no folder to go by
  EXPECT_EQ(dialogFolder(state), "/a/b");
  rememberChosenFile(state, "D:\\images\\plot.jpg");
  EXPECT_EQ(dialogFolder(state), "D:\\images");
  rememberChosenFile(state, "/c/img.jpg");
  EXPECT_EQ(dialogFolder(state), "/c");
  EXPECT_EQ(state.StartDir, "/start");
}

}  // namespace
