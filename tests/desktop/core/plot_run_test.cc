#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "desktop/core/first_plot.h"
#include "desktop/core/plot_command.h"
#include "desktop/core/plot_files.h"
#include "desktop/core/plot_run.h"
#include "platform/support_address.h"
#include "tests/desktop/core/desktop_fixture.h"
#include "tests/desktop/core/jpeg_writer.h"

using platform::kSupportAddress;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

const char kFile[] = "/d/DATAID_SITE_20180315_R0.dat";

class DesktopPlotRun : public DesktopTest {
 protected:
  void writeLog(const std::string& text) { writeNewFile(startDirFile(state.StartDir, kPlotLogName), text); }
  void writeImages() {
    ASSERT_TRUE(writeNewJpeg(startDirFile(state.StartDir, kCurtainImageName), 80, 70, 10, 20, 200));
    ASSERT_TRUE(writeNewJpeg(startDirFile(state.StartDir, kProfileImageName), 40, 70, 200, 20, 10));
  }
  bool runFirst() {
    PlotFilesBackup kept = keepPlotFiles(state);
    return runPlotProgram(state, fixedPlotCommandLine(false), firstPlotTexts(kFile), ImageRule::BothMustBeNew, kept,
                          nullptr);
  }
  bool runReplot(int count) {
    PlotFilesBackup kept = keepPlotFiles(state);
    return runPlotProgram(state, fixedPlotCommandLine(false), replotTexts(count), ImageRule::OneMustChange, kept,
                          nullptr);
  }
  FakeLauncher launcher;
};

TEST_F(DesktopPlotRun, StartsTheProgramHiddenInTheStartFolderWithItsArguments) {
  launcher.childRun = [&] {
    writeLog("OK. Starting: \nOk. End:   \n");
    writeImages();
  };
  state.PlotsReady = true;
  EXPECT_TRUE(runFirst());
  EXPECT_FALSE(state.PlotsReady);  // the caller sets it once the images are shown
  ASSERT_EQ(launcher.started.size(), 1u);
  const platform::StartRequest& r = launcher.started[0];
  EXPECT_EQ(r.program, "Vantor.exe");
  ASSERT_EQ(r.args.size(), 20u);
  EXPECT_EQ(r.args[0], "ANY");
  EXPECT_EQ(r.args[7], "20000000000000");
  EXPECT_EQ(r.workDir, start.path());
  EXPECT_FALSE(r.pipeStdin);
  EXPECT_EQ(launcher.lastTimeoutMs, 72000000);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DesktopPlotRun, StartFailureShowsTheErrorCode) {
  launcher.startError = 2;
  EXPECT_FALSE(runFirst());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "CreateProcess Failed (Err = 2)");
  EXPECT_EQ(boxes.boxes[0].caption, "Error Running Curtain Plotting Function??");
}

// The toolkit names one support address in every program's texts.
TEST_F(DesktopPlotRun, TextsNameTheToolkitsSupportAddress) {
  const std::string address = "parvix-support@example.org";
  EXPECT_EQ(std::string(kSupportAddress), address);
  PlotRunTexts first = firstPlotTexts(kFile);
  for (const std::string& text : {first.launchFailed, first.errorsLoggedTail, first.imagesMissing})
    EXPECT_EQ(text.substr(text.size() - address.size()), address) << text;
  PlotRunTexts replot = replotTexts(2);
  EXPECT_NE(replot.launchFailed.find(address + ". Thank you."), std::string::npos);
}

TEST_F(DesktopPlotRun, LoggedErrorsAreShown) {
  launcher.childRun = [&] {
    writeLog("OK. Starting: \nERROR: invalid int input: -5\n");
    writeImages();
  };
  EXPECT_FALSE(runFirst());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, std::string("Error(0x2):Could not run curtain plot routine\n\nFile = ") + kFile +
                                     "\n\nErr Msg = Plotting...\nERROR: invalid int input: -5\n\n\nPlease report this "
                                     "error to " + kSupportAddress);
  EXPECT_EQ(boxes.boxes[0].caption, "Error Running Curtain Plot Routine...");
}

TEST_F(DesktopPlotRun, ReplotTextsNameTheFileCount) {
  launcher.childRun = [&] { writeLog("ERROR: startFile: 0 cannot be greater than or equal to endFile: 0\n"); };
  EXPECT_FALSE(runReplot(3));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            std::string("Could not run curtain plot routine\n\nNum Data Files = 3\n\nErr Msg = ERROR: startFile: 0 "
                        "cannot be greater than or equal to endFile: 0\n\n\nIf this error persists, please report it "
                        "to ") + kSupportAddress + ". Thank you.");
}

TEST_F(DesktopPlotRun, EmptyOrTinyLogIsALaunchFailure) {
  for (const char* log : {"", "ERROR\n"}) {
    boxes.boxes.clear();
    launcher.childRun = [&] {
      writeLog(log);
      writeImages();
    };
    EXPECT_FALSE(runFirst());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, std::string("Error(0x1):Could not run curtain plot routine\n\nFile = ") + kFile +
                                       "\n\nMsg = System failed to launch Vantor program.\nPlease report this error "
                                       "to " + kSupportAddress);
  }
}

TEST_F(DesktopPlotRun, NoLogLeadsToTheImageCheck) {
  launcher.childRun = [&] { writeImages(); };
  EXPECT_TRUE(runFirst());
  std::filesystem::remove(startDirFile(state.StartDir, kProfileImageName));
  launcher.childRun = nullptr;
  EXPECT_FALSE(runFirst());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, std::string("Error(0x3): Could not run curtain/profile plots routine\n\nFile = ") +
                                     kFile + "\n\nMsg = System failed to launch Vantor program.\nPlease report this "
                                     "error to " + kSupportAddress);
}

TEST_F(DesktopPlotRun, ReplotThatChangedNoImageIsALaunchFailure) {
  writeImages();
  launcher.childRun = nullptr;  // leaves no log and no new images
  EXPECT_FALSE(runReplot(2));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            std::string("Could not run curtain plot routine\n\nNum Data Files = 2\n\nMsg = System failed to launch "
                        "Vantor program.\n\nIf this error persists, please report it to ") +
                kSupportAddress + ". Thank you.");

  boxes.boxes.clear();
  launcher.childRun = [&] {
    writeLog("OK. Starting: \n");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Rewritten in place: its new time stamp tells it.
    ASSERT_TRUE(writeSolidJpeg(startDirFile(state.StartDir, kProfileImageName), 40, 70, 10, 200, 20));
  };
  EXPECT_TRUE(runReplot(2));
  EXPECT_TRUE(boxes.boxes.empty());
}

// While an old image is kept, its file keeps its number: a file of another
// number at the name is a new image, even with the old one's size and time.
TEST_F(DesktopPlotRun, AReplotImageReplacedWithTheSameSizeAndTimeIsNew) {
  writeImages();
  const std::string profile = startDirFile(state.StartDir, kProfileImageName);
  struct stat old;
  ASSERT_EQ(::stat(profile.c_str(), &old), 0);
  launcher.childRun = [&] {
    writeLog("OK. Starting: \n");
    ASSERT_TRUE(writeNewJpeg(profile, 40, 70, 200, 20, 10));  // the same picture, so the same size
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, profile.c_str(), times, 0), 0);
  };
  EXPECT_TRUE(runReplot(2));
  EXPECT_TRUE(boxes.boxes.empty());
}

// The main window's plot button and Replot: a run that fails costs nothing of
// the plots already made, and its own log stays.
class DesktopFirstPlot : public DesktopTest {
 protected:
  void SetUp() override { makeStartFolder(start.path()); }
  // Makes `dir` the start folder, holding the list, the log and the images of
  // a plot of kFile.
  void makeStartFolder(const std::string& dir) {
    state.StartDir = dir;
    ASSERT_TRUE(ensureDataFolder(dir));
    writeFile(plotListPath(dir), std::string(kFile) + "\n");
    writeFile(startDirFile(dir, kPlotLogName), kPassedLog);
    writeFile(startDirFile(dir, kCurtainImageName), "curtain of the PROFILE file");
    writeFile(startDirFile(dir, kProfileImageName), "profile of the PROFILE file");
    state.PlotFiles = {kFile};
    state.PlotFileCount = 1;
  }
  std::string listPath() const { return plotListPath(state.StartDir); }
  std::string logPath() const { return startDirFile(state.StartDir, kPlotLogName); }
  std::string curtainPath() const { return startDirFile(state.StartDir, kCurtainImageName); }
  std::string profilePath() const { return startDirFile(state.StartDir, kProfileImageName); }
  // The bytes of the list and the images, and the file list.
  std::string filesAndList() const {
    std::string all;
    for (const std::string& path : {listPath(), curtainPath(), profilePath()}) all += "[" + readFile(path) + "]";
    for (const std::string& file : state.PlotFiles) all += "<" + file + ">";
    return all + std::to_string(state.PlotFileCount);
  }
  // The names in the start folder, then those in its Data folder: no kept or
  // temporary name may be among them once a run has ended.
  std::vector<std::string> namesLeft() const {
    std::vector<std::string> names = testing_support::folderNames(state.StartDir);
    for (const std::string& name : testing_support::folderNames(startDirFile(state.StartDir, "Data")))
      names.push_back("Data/" + name);
    return names;
  }
  // Replot as the plot window runs it.
  bool replot(PlotImages* images = nullptr) {
    std::optional<PlotFilesBackup> kept = prepareReplot(state);
    return kept && runReplot(state, fixedPlotCommandLine(false), *kept, images);
  }
  bool plotButton(const std::string& path, PlotImages* images = nullptr) {
    return runFirstPlot(state, path, false, notice, images);
  }

  static constexpr char kPassedLog[] = "OK. Starting: \nOk. End:   \n";
  const std::string kOther = "/d/DATAID_SITE_20180316_R0.dat";
  const std::vector<std::string> kAllNames = {"Data", "_CErr_.txt", "curtain_plot.jpg", "profile_plot.jpg",
                                              "Data/ANY.txt"};
  // The run changes to the start folder: back to this test's own folder after it.
  testing_support::CurrentDirScope inStart{start.path()};
  FakeLauncher launcher;
  int noticesShown = 0;
  std::function<void()> notice = [this] { ++noticesShown; };
};

const char kHdfFile[] = "/d/groundbased_lidar.o3_inst_one_site_20180315T061500Z_20180315T235900Z_002.hdf";

// Only the old log is gone once a start was tried: it was deleted for the run.
TEST_F(DesktopFirstPlot, AProgramThatCannotStartKeepsThePlots) {
  struct Case {
    const char* what;
    bool missing;      // not found at all
    int startError;    // found, but its start fails
    size_t starts;     // start attempts
    int notices;       // the wait notice comes only once the program was found
    const char* text;
    bool logKept;      // nothing was changed before the box
  };
  const Case cases[] = {
      {"not found", true, 0, 0, 0, "CreateProcess Failed (Err = 2)", true},
      {"not startable", false, 8, 1, 1, "CreateProcess Failed (Err = 8)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeStartFolder(start.path());
    launcher.started.clear();
    launcher.missingPrograms = c.missing ? std::vector<std::string>{"Ombrel.exe"} : std::vector<std::string>{};
    launcher.startError = c.startError;
    boxes.boxes.clear();
    noticesShown = 0;
    std::string before = filesAndList();
    EXPECT_FALSE(runFirstPlot(state, kHdfFile, true, notice, nullptr));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.text);
    EXPECT_EQ(boxes.boxes[0].caption, "Error Running Curtain Plotting Function??");
    EXPECT_EQ(filesAndList(), before);
    if (c.logKept)
      EXPECT_EQ(readFile(logPath()), kPassedLog);
    else
      EXPECT_FALSE(std::filesystem::exists(logPath()));
    EXPECT_EQ(launcher.started.size(), c.starts);
    EXPECT_EQ(noticesShown, c.notices);
  }
  // A missing program does not even make the Data folder.
  std::filesystem::remove_all(start.file("Data"));
  launcher.missingPrograms = {"Ombrel.exe"};
  EXPECT_FALSE(runFirstPlot(state, kHdfFile, true, notice, nullptr));
  EXPECT_FALSE(std::filesystem::exists(start.file("Data")));
}

TEST_F(DesktopFirstPlot, APassedRunListsThePlottedFile) {
  const std::string other = kOther;
  launcher.childRun = [&] {
    EXPECT_EQ(readFile(plotListPath(state.StartDir)), other + "\n");
    EXPECT_FALSE(std::filesystem::exists(startDirFile(state.StartDir, kPlotLogName)));
    EXPECT_FALSE(std::filesystem::exists(startDirFile(state.StartDir, kCurtainImageName)));
    writeFile(startDirFile(state.StartDir, kPlotLogName), "OK. Starting: \n");
    ASSERT_TRUE(writeSolidJpeg(startDirFile(state.StartDir, kCurtainImageName), 80, 70, 10, 20, 200));
    ASSERT_TRUE(writeSolidJpeg(startDirFile(state.StartDir, kProfileImageName), 40, 70, 200, 20, 10));
  };
  PlotImages images;
  EXPECT_TRUE(runFirstPlot(state, other, false, notice, &images));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(noticesShown, 1);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "Vantor.exe");
  // The plot window shows this file, whatever is scanned next.
  EXPECT_EQ(state.PlotFiles, std::vector<std::string>{other});
  EXPECT_EQ(state.PlotFileCount, 1);
  EXPECT_EQ(state.PlottedFile, other);
  EXPECT_EQ(images.curtain.width, 80);
  EXPECT_EQ(images.profile.width, 40);
  EXPECT_EQ(namesLeft(), kAllNames);
}

// Every ending of a run that is not success puts back what the run changed,
// for the plot button and for Replot alike: the list, the images the plot
// window shows and the plot list of the state. The log is the failed run's
// own, or absent when the run wrote none.
TEST_F(DesktopFirstPlot, EveryFailedRunPutsBackWhatItChanged) {
  const std::string dir = start.path();
  auto newCurtain = [dir] { writeNewJpeg(startDirFile(dir, kCurtainImageName), 80, 70, 10, 20, 200); };
  auto newProfile = [dir] { writeNewJpeg(startDirFile(dir, kProfileImageName), 40, 70, 200, 20, 10); };
  struct Case {
    const char* what;
    int startError;
    bool timesOut;
    const char* log;                // what the run logs; null: no log
    std::function<void()> images;   // what the run does to the images
    const char* firstBox;   // the start of the plot button's box
    const char* replotBox;  // the start of Replot's box
    const char* caption;
    const char* replotCaption = nullptr;  // when not the same
  };
  const Case cases[] = {
      {"not startable", 8, false, nullptr, nullptr, "CreateProcess Failed (Err = 8)",
       "CreateProcess Failed (Err = 8)", "Error Running Curtain Plotting Function??"},
      {"errors logged", 0, false, "OK. Starting: \nERROR: gnuplot failed\n",
       [&] {
         newCurtain();
         writeNewFile(startDirFile(dir, kProfileImageName), "");
       },
       "Error(0x2)", "Could not run curtain plot routine\n\nNum Data Files = 1\n\nErr Msg = Plotting...\nERROR",
       "Error Running Curtain Plot Routine..."},
      {"empty log", 0, false, "", [&] { newCurtain(); newProfile(); }, "Error(0x1)",
       "Could not run curtain plot routine\n\nNum Data Files = 1\n\nMsg = System failed",
       "Error Running Curtain Plot Routine..."},
      {"image missing", 0, false, kPassedLog,
       [&] {
         newCurtain();
         std::filesystem::remove(startDirFile(dir, kProfileImageName));
       },
       "Error(0x3)", "Cannot open the image file", "Error Running Curtain Plot Routine...", "Skelda"},
      {"image empty", 0, false, kPassedLog,
       [&] {
         newCurtain();
         writeNewFile(startDirFile(dir, kProfileImageName), "");
       },
       "Cannot decode the image file", "Cannot decode the image file", "Skelda"},
      {"image undecodable", 0, false, kPassedLog,
       [&] {
         newProfile();
         writeNewFile(startDirFile(dir, kCurtainImageName), "not a picture");
       },
       "Cannot decode the image file", "Cannot decode the image file", "Skelda"},
      {"timed out", 0, true, "OK. Starting: \n", nullptr, "Error(0x3)",
       "Could not run curtain plot routine\n\nNum Data Files = 1\n\nMsg = System failed",
       "Error Running Curtain Plot Routine..."},
  };
  state.PlottedFile = kFile;
  for (const Case& c : cases) {
    for (bool replot : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (replot ? ", Replot" : ", plot button"));
      launcher.startError = c.startError;
      launcher.timesOut = c.timesOut;
      launcher.childRun = [&] {
        if (c.log) writeNewFile(logPath(), c.log);
        if (c.images) c.images();
      };
      boxes.boxes.clear();
      std::string before = filesAndList();
      PlotImages images;
      bool passed = replot ? this->replot(&images) : plotButton(kOther, &images);
      EXPECT_FALSE(passed);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const std::string expected = replot ? c.replotBox : c.firstBox;
      EXPECT_EQ(boxes.boxes[0].text.substr(0, expected.size()), expected) << boxes.boxes[0].text;
      EXPECT_EQ(boxes.boxes[0].caption, replot && c.replotCaption ? c.replotCaption : c.caption);
      EXPECT_EQ(filesAndList(), before);
      if (c.log) {
        EXPECT_EQ(readFile(logPath()), c.log);
        EXPECT_EQ(namesLeft(), kAllNames);
      } else {
        EXPECT_FALSE(std::filesystem::exists(logPath()));
        EXPECT_EQ(namesLeft(), (std::vector<std::string>{"Data", "curtain_plot.jpg", "profile_plot.jpg",
                                                         "Data/ANY.txt"}));
      }
      EXPECT_EQ(state.PlottedFile, kFile);
      EXPECT_FALSE(state.PlotsReady);
    }
  }
}

// A run that fails after one that passed: the list and the images are the
// passed run's again, so the plots on screen stay savable, but the log tells
// what went wrong. A program that could not be started leaves no log: the
// passed run's was deleted before the run and does not come back.
TEST_F(DesktopFirstPlot, AFailedRunAfterAPassedOneKeepsItsOwnLog) {
  const std::string failedLog = "OK. Starting: \nERROR: gnuplot ended with status 3, image not made: curtain_plot.jpg\n";
  struct Case {
    const char* what;
    bool replot;
    int startError;
  };
  const Case cases[] = {
      {"plot button, errors logged", false, 0},
      {"Replot, errors logged", true, 0},
      {"plot button, not startable", false, 8},
      {"Replot, not startable", true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int runs = 0;
    launcher.startError = 0;
    launcher.childRun = [&] {
      if (++runs == 1) {
        writeNewFile(logPath(), kPassedLog);
        writeNewJpeg(curtainPath(), 80, 70, 10, 20, 200);
        writeNewJpeg(profilePath(), 40, 70, 200, 20, 10);
      } else {
        writeNewFile(logPath(), failedLog);
        writeNewJpeg(curtainPath(), 80, 70, 200, 200, 10);  // drawn before the profile failed
        std::filesystem::remove(profilePath());
      }
    };
    ASSERT_TRUE(plotButton(kFile));
    const std::string list = readFile(listPath());
    const std::string curtain = readFile(curtainPath());
    const std::string profile = readFile(profilePath());
    ASSERT_EQ(list, std::string(kFile) + "\n");
    ASSERT_EQ(readFile(logPath()), kPassedLog);

    launcher.startError = c.startError;
    boxes.boxes.clear();
    EXPECT_FALSE(c.replot ? replot() : plotButton(kOther));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(readFile(listPath()), list);
    EXPECT_EQ(readFile(curtainPath()), curtain);
    EXPECT_EQ(readFile(profilePath()), profile);
    if (c.startError == 0) {
      EXPECT_EQ(readFile(logPath()), failedLog);
    } else {
      EXPECT_FALSE(std::filesystem::exists(logPath()));
    }
  }
}

// A link at the list's or an image's name is never written through: the plot
// button's new list is a file of its own, and a failed run puts back the link
// that stood at the name, or the kept file in place of a link that the run
// left there. The files the links point at stay as they were.
TEST_F(DesktopFirstPlot, PutBackNeverWritesThroughALink) {
  const std::vector<std::string> names = {"Data/ANY.txt", kCurtainImageName, kProfileImageName};
  const std::string targetBytes = "the file a link points at\n";
  struct Case {
    const char* what;
    bool replot;
    bool linksBefore;  // else the run leaves the links
  };
  const Case cases[] = {
      {"plot button, links before the run", false, true},
      {"Replot, links before the run", true, true},
      {"plot button, links left by the run", false, false},
      {"Replot, links left by the run", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    testing_support::TempDir elsewhere;
    makeStartFolder(folder.path());
    std::vector<std::string> paths, targets;
    for (const std::string& name : names) {
      paths.push_back(startDirFile(folder.path(), name));
      targets.push_back(elsewhere.file(std::to_string(targets.size())));
      ASSERT_TRUE(writeFile(targets.back(), targetBytes));
    }
    auto linkAll = [&] {
      for (size_t i = 0; i < paths.size(); ++i) {
        ::unlink(paths[i].c_str());
        ASSERT_EQ(::symlink(targets[i].c_str(), paths[i].c_str()), 0);
      }
    };
    if (c.linksBefore) linkAll();
    const std::string before = filesAndList();
    launcher.childRun = [&] {
      if (!c.replot) {
        EXPECT_EQ(readFile(listPath()), kOther + "\n");
      }
      for (const std::string& target : targets) EXPECT_EQ(readFile(target), targetBytes);
      writeNewFile(logPath(), "OK. Starting: \nERROR: gnuplot failed\n");
      if (c.linksBefore) {
        writeNewJpeg(curtainPath(), 80, 70, 10, 20, 200);
        writeNewJpeg(profilePath(), 40, 70, 200, 20, 10);
      } else {
        linkAll();
      }
    };
    EXPECT_FALSE(c.replot ? replot() : plotButton(kOther));
    for (size_t i = 0; i < paths.size(); ++i) {
      SCOPED_TRACE(names[i]);
      struct stat st;
      ASSERT_EQ(::lstat(paths[i].c_str(), &st), 0);
      if (c.linksBefore) {
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(std::filesystem::read_symlink(paths[i]).string(), targets[i]);
      } else {
        EXPECT_TRUE(S_ISREG(st.st_mode));
      }
      EXPECT_EQ(readFile(targets[i]), targetBytes);
    }
    EXPECT_EQ(filesAndList(), before);
    EXPECT_EQ(namesLeft(), kAllNames);
  }
}

// Putting back needs no room on the disk: after a failed run that filled the
// disk, each kept file is whole again (or, had it not been kept, as the run
// left it), never cut, and no kept or temporary name is left.
TEST_F(DesktopFirstPlot, AFullDiskCannotCutAKeptFile) {
  for (bool replot : {false, true}) {
    SCOPED_TRACE(replot ? "Replot" : "plot button");
    testing_support::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "a small file system cannot be mounted here";
    makeStartFolder(disk.path());
    // Images far larger than the room the run leaves.
    const std::string oldList = readFile(listPath());
    const std::string oldCurtain(48 * 1024, 'c');
    const std::string oldProfile(48 * 1024, 'p');
    ASSERT_TRUE(writeFile(curtainPath(), oldCurtain));
    ASSERT_TRUE(writeFile(profilePath(), oldProfile));
    launcher.childRun = [&] {
      writeNewFile(logPath(), "OK. Starting: \nERROR: gnuplot failed\n");
      writeNewFile(curtainPath(), "new");
      writeNewFile(profilePath(), "new");
      ASSERT_TRUE(disk.fillLeaving(0));
    };
    EXPECT_FALSE(replot ? this->replot() : plotButton(kOther));
    const std::string listLeft = replot ? oldList : kOther + "\n";
    const std::string list = readFile(listPath());
    const std::string curtain = readFile(curtainPath());
    const std::string profile = readFile(profilePath());
    EXPECT_TRUE(list == oldList || list == listLeft) << list;
    EXPECT_TRUE(curtain == oldCurtain || curtain == "new") << curtain.size() << " bytes";
    EXPECT_TRUE(profile == oldProfile || profile == "new") << profile.size() << " bytes";
    EXPECT_EQ(namesLeft(), (std::vector<std::string>{".filler", "Data", "_CErr_.txt", "curtain_plot.jpg",
                                                     "profile_plot.jpg", "Data/ANY.txt"}));
  }
}

// Where the file system refuses a file a second name (here: the system lets
// no one link a file of another owner that they cannot write), the files are
// kept as whole copies, and a failed run puts the copies back. The run is made
// by the user nobody in a start folder open to all, of files of root's.
TEST_F(DesktopFirstPlot, KeptCopiesWhereLinksAreRefused) {
  if (::geteuid() != 0 || readFile("/proc/sys/fs/protected_hardlinks") != "1\n")
    GTEST_SKIP() << "needs root and protected hard links";
  ASSERT_EQ(::chmod(start.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(start.file("Data").c_str(), 0777), 0);
  for (const std::string& path : {listPath(), curtainPath(), profilePath()})
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const std::string before = filesAndList();
  const std::string failedLog = "OK. Starting: \nERROR: gnuplot failed\n";
  launcher.childRun = [&] {
    writeNewFile(logPath(), failedLog);
    writeNewJpeg(curtainPath(), 80, 70, 10, 20, 200);
    writeNewFile(profilePath(), "");
  };
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setuid(65534) != 0 || ::access(start.path().c_str(), W_OK | X_OK) != 0) ::_exit(77);
    ::_exit(plotButton(kOther) ? 1 : 0);
  }
  int status = 0;
  ASSERT_TRUE(testing_support::reapWithin(pid, 20000, &status));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the user nobody cannot run here";
  EXPECT_EQ(WEXITSTATUS(status), 0);  // the run failed
  EXPECT_EQ(filesAndList(), before);
  EXPECT_EQ(readFile(logPath()), failedLog);
  // The files back at the names are nobody's copies, not root's files.
  for (const std::string& path : {listPath(), curtainPath(), profilePath()}) {
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << path;
  }
  EXPECT_EQ(namesLeft(), kAllNames);
}

// What a test's function returned in a forked child, or that the child could
// not become the user nobody.
struct ChildText {
  bool refused = false;
  std::string text;
};

// Runs `run` in a forked child, as the user nobody (uid and gid 65534, no
// other groups) when `asNobody`, and gives back the text it returned through a
// pipe. A child that hangs is killed after a minute and fails the test.
ChildText textOfChild(bool asNobody, const std::function<std::string()>& run) {
  constexpr int kRefused = 77;
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "no fork";
    return {};
  }
  if (pid == 0) {
    ::close(fds[0]);
    if (asNobody && !testing_support::becomeUser(testing_support::kNobodyId, testing_support::kNobodyId))
      ::_exit(kRefused);
    const std::string text = run();
    for (size_t done = 0; done < text.size();) {
      const ssize_t put = ::write(fds[1], text.data() + done, text.size() - done);
      if (put <= 0) ::_exit(1);
      done += static_cast<size_t>(put);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  int status = 0;
  const bool ended = testing_support::reapWithin(pid, 60000, &status);
  ChildText got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) got.text.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  EXPECT_TRUE(ended) << "the child hung";
  EXPECT_TRUE(WIFEXITED(status));
  got.refused = WIFEXITED(status) && WEXITSTATUS(status) == kRefused;
  if (!got.refused) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  return got;
}

// How a run ended, for the tests that run it in a child: passed or failed,
// PlotsReady, how many starts were tried and the boxes.
std::string endingOfRun(bool passed, const SharedState& state, const FakeLauncher& launcher,
                        const testing_support::RecordingBoxes& boxes) {
  std::string text = std::string(passed ? "passed" : "failed") + (state.PlotsReady ? " ready" : "") + " starts " +
                     std::to_string(launcher.started.size()) + "\n";
  for (const testing_support::ShownBox& box : boxes.boxes) text += "[" + box.caption + "]\n" + box.text + "\n";
  return text;
}

// The child's text cut where `separator` begins: the ending, then what follows.
std::pair<std::string, std::string> cutAt(const std::string& text, const std::string& separator) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) return {text, ""};
  return {text.substr(0, at), text.substr(at + separator.size())};
}

// Between the ending of a run in a child and its files.
const char kFilesFollow[] = "\n--- files ---\n";

const char kEarlierPassedLog[] =
    "OK. Starting: Thu Mar 15 10:00:00 2018\n\nOK. Start: 2018-03-15,00:10:00\n"
    "Ok. End:   2018-03-15,23:50:00\n";

// What stands at the plot log's name before a run is not this run's log. When
// it cannot be removed (another user's log in a shared folder with the sticky
// bit, a folder the user cannot write but whose Data folder they can, a folder
// with a file in it), the plot program could not write its own log there
// either and the earlier run's verdict would be read as this one's, with the
// earlier images, which cannot be removed either, shown as this file's plots.
// So the plot program is not started: one box names the log and the system's
// reason, for the plot button and for Replot, and the list, the images and the
// plot list are as they were.
TEST_F(DesktopFirstPlot, AnEarlierLogThatCannotBeRemovedFailsBeforeTheStart) {
  struct Case {
    const char* what;
    bool replot;
    bool hdf;
    mode_t folderMode;  // 0: the run is root's, and a folder with a file in it stands at the log's name
    const char* reason;
  };
  // The cases that need no change of user first, so that they run where that is refused.
  const Case cases[] = {
      {"a folder with a file in it, plot button after an HDF scan", false, true, 0, "Directory not empty"},
      {"a folder with a file in it, Replot of an HDF file", true, true, 0, "Directory not empty"},
      {"another user's outputs in a sticky folder, plot button", false, false, 01777, "Operation not permitted"},
      {"another user's outputs in a sticky folder, Replot", true, false, 01777, "Operation not permitted"},
      {"a folder the user cannot write, plot button", false, false, 0555, "Permission denied"},
      {"a folder the user cannot write, Replot", true, false, 0555, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool asNobody = c.folderMode != 0;
    if (asNobody && ::geteuid() != 0) GTEST_SKIP() << "needs root, to leave outputs that another user cannot remove";
    testing_support::TempDir folder;
    makeStartFolder(folder.path());
    // An earlier run that passed: its log and two valid images.
    ASSERT_TRUE(writeSolidJpeg(curtainPath(), 80, 70, 10, 20, 200));
    ASSERT_TRUE(writeSolidJpeg(profilePath(), 40, 70, 200, 20, 10));
    if (asNobody) {
      ASSERT_TRUE(writeFile(logPath(), kEarlierPassedLog));
      for (const std::string& path : {listPath(), logPath(), curtainPath(), profilePath()})
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      ASSERT_EQ(::chmod(startDirFile(folder.path(), "Data").c_str(), 0777), 0);
      ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);
    } else {
      ASSERT_TRUE(std::filesystem::remove(logPath()));
      ASSERT_TRUE(std::filesystem::create_directory(logPath()));
      ASSERT_TRUE(writeFile(logPath() + "/inside", kEarlierPassedLog));
    }
    if (c.replot && c.hdf) state.PlotFiles = {kHdfFile};
    const std::string before = filesAndList();
    ChildText got = textOfChild(asNobody, [&] {
      state.PlotsReady = true;
      const bool passed = c.replot ? replot() : runFirstPlot(state, kOther, c.hdf, notice, nullptr);
      return endingOfRun(passed, state, launcher, boxes) + kFilesFollow + filesAndList();
    });
    if (got.refused) GTEST_SKIP() << "changing to the user nobody was refused";
    const auto [ending, files] = cutAt(got.text, kFilesFollow);
    EXPECT_EQ(ending, std::string("failed ready starts 0\n[Error Running Curtain Plotting Function??]\n") +
                          "Error: The plot program (" + (c.hdf ? "Ombrel" : "Vantor") +
                          ") was not started: the plot log " + logPath() +
                          " left by an earlier run could not be removed: " + c.reason + ". Nothing was plotted.\n");
    EXPECT_TRUE(files == before) << "the list, the images or the plot list changed";
    EXPECT_EQ(readFile(asNobody ? logPath() : logPath() + "/inside"), kEarlierPassedLog);
    EXPECT_EQ(namesLeft(), kAllNames);
  }
}

// A run that leaves no log of its own passes only on images that it made:
// images of an earlier run that could not be removed before the start
// (another user's in a shared folder with the sticky bit, folders with files
// in them) are not this run's plots.
TEST_F(DesktopFirstPlot, ImagesThatCouldNotBeRemovedAreNotTheRunsPlots) {
  struct Case {
    const char* what;
    bool asNobody;
  };
  const Case cases[] = {
      {"folders with a file in them at the images' names", false},
      {"another user's images in a sticky folder", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && ::geteuid() != 0) GTEST_SKIP() << "needs root, to leave images that another user cannot remove";
    testing_support::TempDir folder;
    makeStartFolder(folder.path());
    ASSERT_TRUE(std::filesystem::remove(logPath()));
    if (c.asNobody) {
      ASSERT_TRUE(writeSolidJpeg(curtainPath(), 80, 70, 10, 20, 200));
      ASSERT_TRUE(writeSolidJpeg(profilePath(), 40, 70, 200, 20, 10));
      for (const std::string& path : {listPath(), curtainPath(), profilePath()})
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      ASSERT_EQ(::chmod(startDirFile(folder.path(), "Data").c_str(), 0777), 0);
      ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    } else {
      for (const std::string& path : {curtainPath(), profilePath()}) {
        ASSERT_TRUE(std::filesystem::remove(path));
        ASSERT_TRUE(std::filesystem::create_directory(path));
        ASSERT_TRUE(writeSolidJpeg(path + "/inside.jpg", 80, 70, 10, 20, 200));
      }
    }
    const std::string before = filesAndList();
    launcher.childRun = nullptr;  // a plot program that could write neither its log nor its images
    ChildText got = textOfChild(c.asNobody, [&] {
      const bool passed = plotButton(kOther);
      return endingOfRun(passed, state, launcher, boxes) + kFilesFollow + filesAndList();
    });
    if (got.refused) GTEST_SKIP() << "changing to the user nobody was refused";
    const auto [ending, files] = cutAt(got.text, kFilesFollow);
    EXPECT_EQ(ending, std::string("failed starts 1\n[Error Running Curtain Plot Routine...]\n") +
                          "Error(0x3): Could not run curtain/profile plots routine\n\nFile = " + kOther +
                          "\n\nMsg = System failed to launch Vantor program.\nPlease report this error to " +
                          kSupportAddress + "\n");
    EXPECT_TRUE(files == before) << "the list, the images or the plot list changed";
    EXPECT_FALSE(std::filesystem::exists(logPath()));
    EXPECT_EQ(namesLeft(), (std::vector<std::string>{"Data", "curtain_plot.jpg", "profile_plot.jpg", "Data/ANY.txt"}));
  }
}

// The old log is gone before the start, so only the plot program can have put
// a plain file at the log's name. Anything else there after the run (a folder,
// a link, a pipe) is not a log that the run wrote and is not read: the run is
// judged as one that left no log, by its images. A pipe would not even let the
// reading end.
TEST_F(DesktopFirstPlot, WhatIsNotAPlainFileAtTheLogsNameIsNotTheRunsLog) {
  testing_support::TempDir elsewhere;
  const std::string failedLog = elsewhere.file("failed.txt");
  ASSERT_TRUE(writeFile(failedLog, "OK. Starting: \nERROR: gnuplot failed\n"));
  struct Case {
    const char* what;
    std::function<bool(const std::string& log)> leave;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& log) { return std::filesystem::create_directory(log); }},
      {"a link to a log with an ERROR line",
       [&](const std::string& log) { return ::symlink(failedLog.c_str(), log.c_str()) == 0; }},
      {"a pipe", [](const std::string& log) { return ::mkfifo(log.c_str(), 0600) == 0; }},
  };
  for (const Case& c : cases) {
    for (bool replot : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (replot ? ", Replot" : ", plot button"));
      testing_support::TempDir folder;
      makeStartFolder(folder.path());
      launcher.childRun = [&] {
        c.leave(logPath());
        writeNewJpeg(curtainPath(), 80, 70, 10, 20, 200);
        writeNewJpeg(profilePath(), 40, 70, 200, 20, 10);
      };
      // In a child, so that a reading that never ends fails the test instead of hanging it.
      ChildText got = textOfChild(false, [&] {
        const bool passed = replot ? this->replot() : plotButton(kOther);
        return endingOfRun(passed, state, launcher, boxes);
      });
      EXPECT_EQ(got.text, "passed starts 1\n");
    }
  }
}

// Kept names that a Skelda killed during a run left behind stand for nothing:
// they are replaced when the files are kept, and none is left after the run,
// whether it passed or failed.
TEST_F(DesktopFirstPlot, KeptNamesLeftByAKilledRunAreReplaced) {
  for (bool passes : {false, true}) {
    SCOPED_TRACE(passes ? "passed" : "failed");
    makeStartFolder(start.path());
    std::filesystem::remove(profilePath());  // no profile before the run
    for (const std::string& path : {listPath(), curtainPath(), profilePath()})
      ASSERT_TRUE(writeFile(keptFilePath(path), "left by a killed run"));
    const std::string before = filesAndList();
    launcher.childRun = [&] {
      writeNewFile(logPath(), passes ? "OK. Starting: \n" : "OK. Starting: \nERROR: gnuplot failed\n");
      writeNewJpeg(curtainPath(), 80, 70, 10, 20, 200);
      writeNewJpeg(profilePath(), 40, 70, 200, 20, 10);
    };
    EXPECT_EQ(replot(), passes);
    if (passes) {
      EXPECT_EQ(namesLeft(), kAllNames);
    } else {
      EXPECT_EQ(filesAndList(), before);
      EXPECT_EQ(namesLeft(), (std::vector<std::string>{"Data", "_CErr_.txt", "curtain_plot.jpg", "Data/ANY.txt"}));
    }
  }
}

TEST_F(DesktopFirstPlot, APassedReplotNamesItsFirstFile) {
  const std::string appended = "/d/DATAID_SITE_20180316_R0.dat";
  state.PlotFiles = {kFile, appended};
  state.PlotFileCount = 2;
  launcher.childRun = [&] {
    writeFile(startDirFile(state.StartDir, kPlotLogName), "OK. Starting: \n");
    ASSERT_TRUE(writeSolidJpeg(startDirFile(state.StartDir, kCurtainImageName), 80, 70, 10, 20, 200));
    ASSERT_TRUE(writeSolidJpeg(startDirFile(state.StartDir, kProfileImageName), 40, 70, 200, 20, 10));
  };
  PlotImages images;
  EXPECT_TRUE(replot(&images));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(state.PlottedFile, kFile);
  EXPECT_EQ(state.PlotFiles, (std::vector<std::string>{kFile, appended}));
  EXPECT_EQ(images.curtain.height, 70);
  EXPECT_EQ(namesLeft(), kAllNames);
}

class DesktopPlotFiles : public DesktopTest {};

TEST_F(DesktopPlotFiles, FirstPlotListHoldsOnlyTheScannedFile) {
  ASSERT_TRUE(ensureDataFolder(state.StartDir));
  writeFile(plotListPath(state.StartDir), "old1\nold2\n");
  state.PlotFiles = {"a", "b"};
  state.PlotFileCount = 2;
  EXPECT_TRUE(writeFirstPlotList(state, kFile));
  EXPECT_EQ(readFile(plotListPath(state.StartDir)), std::string(kFile) + "\n");
  EXPECT_TRUE(state.PlotFiles.empty());
  EXPECT_EQ(state.PlotFileCount, 0);
  EXPECT_TRUE(ensureDataFolder(state.StartDir));  // exists already
}

TEST_F(DesktopPlotFiles, FolderAndListFailures) {
  state.StartDir = start.file("missing/deeper");
  EXPECT_FALSE(ensureDataFolder(state.StartDir));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Could not create \"Data\" directory for plotting = " + state.StartDir +
                                     "/Data\n\nIf this error persists, please report it to " + kSupportAddress);
  EXPECT_EQ(boxes.boxes[0].caption, "Error Creating Directory");
  boxes.boxes.clear();
  state.PlotFileCount = 1;
  EXPECT_FALSE(writeFirstPlotList(state, kFile));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            std::string("Could not run curtain plot??\nFile = ") + kFile + "\n\n Please report this error to " +
                kSupportAddress);
  EXPECT_EQ(boxes.boxes[0].caption, "Error Running Curtain Plotting Function??");
  EXPECT_EQ(state.PlotFileCount, 1);
}

TEST_F(DesktopPlotFiles, RemovesTheOldOutputs) {
  writeFile(startDirFile(state.StartDir, kPlotLogName), "x");
  writeFile(startDirFile(state.StartDir, kCurtainImageName), "x");
  writeFile(startDirFile(state.StartDir, kProfileImageName), "x");
  removePlotOutputs(state.StartDir, false);
  EXPECT_FALSE(std::filesystem::exists(startDirFile(state.StartDir, kPlotLogName)));
  EXPECT_TRUE(std::filesystem::exists(startDirFile(state.StartDir, kCurtainImageName)));
  removePlotOutputs(state.StartDir, true);
  EXPECT_FALSE(std::filesystem::exists(startDirFile(state.StartDir, kCurtainImageName)));
  EXPECT_FALSE(std::filesystem::exists(startDirFile(state.StartDir, kProfileImageName)));
  removePlotOutputs(state.StartDir, true);  // nothing left: no error
  EXPECT_TRUE(hasLineBreak("a\nb"));
  EXPECT_TRUE(hasLineBreak("a\rb"));
  EXPECT_FALSE(hasLineBreak("a b"));
}

// With the real process layer: the program is found in the start folder, gets
// its arguments one by one (no shell), and an unknown program gives ENOENT.
class DesktopRealPlotRun : public DesktopTest {};

TEST_F(DesktopRealPlotRun, ArgumentsArriveWithoutAShell) {
  testing_support::CurrentDirScope inStart(start.path());
  testing_support::writeScript(start.file("Vantor"),
                               "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > args.txt\n"
                               "echo 'OK. Starting: ' > _CErr_.txt\n");
  ReplotArguments a;
  a.plotFileCount = 1;
  a.startTime = "20180315000000";
  a.endTime = "20180315235959";
  a.xMin = "0";
  a.xMax = "300";
  a.yMin = "0";
  a.yMax = "12000";
  writeFile(startDirFile(state.StartDir, kCurtainImageName), "old");
  PlotFilesBackup kept = keepPlotFiles(state);
  EXPECT_FALSE(runPlotProgram(state, replotCommandLine(a), replotTexts(1), ImageRule::OneMustChange, kept,
                              nullptr));  // no new image
  std::string args = readFile(start.file("args.txt"));
  EXPECT_EQ(args, "[ANY]\n[0]\n[1]\n[true]\n[true]\n[0]\n[10000]\n[20180315000000]\n[20180315235959]\n[false]\n[0]\n"
                  "[300]\n[100]\n[12000]\n[true]\n[true]\n[false]\n[false]\n[0]\n[0]\n");
}

TEST_F(DesktopRealPlotRun, OmbrelIsNotPartOfTheToolkit) {
  PlotFilesBackup kept = keepPlotFiles(state);
  EXPECT_FALSE(runPlotProgram(state, fixedPlotCommandLine(true), firstPlotTexts(kFile), ImageRule::BothMustBeNew, kept,
                              nullptr));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "CreateProcess Failed (Err = 2)");
}

}  // namespace
