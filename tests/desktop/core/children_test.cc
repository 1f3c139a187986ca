// The desktop program's children do not outlive it: a plot program or a
// verifier still running when the desktop program is killed ends with it (and
// the plot program's gnuplot with the plot program), and a plot program that
// ran past the wait's time-out is stopped. A child left running would write
// the outputs of a later run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/core/first_plot.h"
#include "desktop/core/plot_command.h"
#include "desktop/core/plot_files.h"
#include "desktop/core/plot_run.h"
#include "scanner/scanner.h"
#include "tests/desktop/core/desktop_fixture.h"
#include "tests/support/text_samples.h"

namespace {

using testing_support::groupGone;
using testing_support::pidsIn;
using testing_support::processGone;
using testing_support::ProcessLeftovers;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::within;
using testing_support::writeFile;
using testing_support::writeScript;

const char kFile[] = "/d/DATAID_SITE_20180315_R0.dat";

bool goneWithin10s(int pid) { return within(10000, [pid] { return processGone(pid); }); }

// A process standing for the desktop program: a fork of this test that runs
// `work` with the system's process layer and recorded boxes, then ends.
int forkDesktopProgram(const std::function<void()>& work) {
  pid_t pid = ::fork();
  if (pid == 0) {
    testing_support::RecordingBoxes boxes;
    work();
    ::_exit(0);
  }
  return pid;
}

class DesktopChildren : public DesktopTest {};

// Both children get SIGTERM when the desktop program ends: the plot program
// can end its gnuplot's group before it ends.
TEST_F(DesktopChildren, BothChildrenAskForSigtermWhenTheDesktopProgramEnds) {
  FakeLauncher launcher;
  PlotFilesBackup kept = keepPlotFiles(state);
  runPlotProgram(state, fixedPlotCommandLine(false), firstPlotTexts(kFile), ImageRule::BothMustBeNew, kept, nullptr);
  TempDir data;
  ASSERT_TRUE(writeFile(data.file("x.hdf"), "HDF"));
  ScanSettings settings;
  settings.StartDir = start.path();
  scanFile(data.file("x.hdf").c_str(), false, settings, nullptr);
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].program, "Vantor.exe");
  EXPECT_EQ(launcher.started[1].program, "Quessel");
  for (const platform::StartRequest& request : launcher.started)
    EXPECT_EQ(request.starterEndSignal, SIGTERM) << request.program;
}

TEST_F(DesktopChildren, AfterATimeOutThePlotProgramIsStoppedBeforeItsLogIsRead) {
  FakeLauncher launcher;
  launcher.timesOut = true;
  launcher.childRun = [&] { writeFile(startDirFile(state.StartDir, kPlotLogName), "OK. Starting: \n"); };
  // What the program writes as it is stopped is in the log that is judged.
  launcher.childStopped = [&] {
    writeFile(startDirFile(state.StartDir, kPlotLogName), "OK. Starting: \nERROR: stopped while drawing\n");
  };
  PlotFilesBackup kept = keepPlotFiles(state);
  EXPECT_FALSE(runPlotProgram(state, fixedPlotCommandLine(false), firstPlotTexts(kFile), ImageRule::BothMustBeNew, kept,
                              nullptr));
  EXPECT_EQ(launcher.terminations, 1);
  PlotRunTexts texts = firstPlotTexts(kFile);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{texts.errorsLoggedHead + "Plotting...\nERROR: stopped while drawing\n" +
                                     texts.errorsLoggedTail});
}

TEST_F(DesktopChildren, APlotProgramPastTheTimeOutIsGoneWhenTheRunEnds) {
  // A stand-in plot program in the start folder that logs its start and hangs.
  ASSERT_TRUE(writeScript(start.file("Vantor"), "echo 'OK. Starting: ' > _CErr_.txt\n"
                                                "echo $$ > pid.tmp; mv pid.tmp pid.txt\n"
                                                "exec sleep 600\n"));
  ProcessLeftovers leftovers{{start.file("pid.txt")}, {}, {}};
  state.PlotTimeoutMs = 300;
  PlotFilesBackup kept = keepPlotFiles(state);
  EXPECT_FALSE(runPlotProgram(state, fixedPlotCommandLine(false), firstPlotTexts(kFile), ImageRule::BothMustBeNew, kept,
                              nullptr));
  std::vector<int> pids = pidsIn(start.file("pid.txt"));
  ASSERT_EQ(pids.size(), 1u);
  EXPECT_TRUE(processGone(pids[0]));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{firstPlotTexts(kFile).imagesMissing});
}

// The built plot program found as the desktop program finds it: the folder of
// the built programs on PATH (a test program's own folder holds none).
void putBuiltProgramsOnPath() {
  const char* old = std::getenv("PATH");
  std::string path = std::string(PARVIX_BIN_DIR) + (old ? std::string(":") + old : std::string());
  setenv("PATH", path.c_str(), 1);
}

TEST_F(DesktopChildren, AKilledDesktopProgramTakesThePlotProgramAndGnuplotAlong) {
  // A gnuplot that is a wrapper: it notes its parent (the plot program) and
  // itself, reads its script and then has a child of its own write the two
  // images a second later and hang; the wrapper waits for that child.
  std::filesystem::create_directories(start.file("bin"));
  ASSERT_TRUE(writeScript(start.file("bin/gnuplot"),
                          "echo $PPID >> plotprogram.txt\n"
                          "echo $$ >> wrappers.txt\n"
                          "cat > input.txt\n"
                          "(sleep 1\n"
                          " for image in profile_plot.jpg curtain_plot.jpg; do\n"
                          "   printf '\\377\\330\\377\\340stand-in\\377\\331' > $image\n"
                          " done\n"
                          " exec sleep 600) &\n"
                          "echo $! >> children.txt\n"
                          "wait\n"));
  ProcessLeftovers leftovers{
      {start.file("plotprogram.txt"), start.file("children.txt")}, {start.file("wrappers.txt")}, {}};
  TempDir data;
  ASSERT_TRUE(writeFile(data.file("data.dat"), testing_support::validProfileText()));

  SharedState& shared = state;
  const std::string path = data.file("data.dat");
  int desktop = forkDesktopProgram([&] {
    putBuiltProgramsOnPath();
    runFirstPlot(shared, path, false, nullptr, nullptr);
  });
  ASSERT_GT(desktop, 0);
  const bool hanging = within(20000, [&] { return !pidsIn(start.file("children.txt")).empty(); });
  ::kill(desktop, SIGKILL);
  int status = 0;
  testing_support::reapWithin(desktop, 10000, &status);
  ASSERT_TRUE(hanging);

  for (int plotProgram : pidsIn(start.file("plotprogram.txt"))) EXPECT_TRUE(goneWithin10s(plotProgram));
  for (int wrapper : pidsIn(start.file("wrappers.txt"))) {
    EXPECT_TRUE(within(10000, [wrapper] { return groupGone(wrapper); }));
    EXPECT_TRUE(goneWithin10s(wrapper));
  }
  for (int child : pidsIn(start.file("children.txt"))) EXPECT_TRUE(goneWithin10s(child));
  // Past the time the wrapper's child would have written the images: none came.
  ::usleep(1500000);
  EXPECT_FALSE(std::filesystem::exists(start.file("profile_plot.jpg")));
  EXPECT_FALSE(std::filesystem::exists(start.file("curtain_plot.jpg")));
}

TEST_F(DesktopChildren, AKilledDesktopProgramTakesTheVerifierAlong) {
  // A stand-in verifier in the start folder's hdf folder that notes itself and hangs.
  std::filesystem::create_directories(start.file("hdf"));
  ASSERT_TRUE(writeScript(start.file("hdf/Quessel"), "echo $$ > ../pid.tmp; mv ../pid.tmp ../pid.txt\n"
                                                     "exec sleep 600\n"));
  ProcessLeftovers leftovers{{start.file("pid.txt")}, {}, {}};
  TempDir data;
  ASSERT_TRUE(writeFile(data.file("x.hdf"), "HDF"));

  ScanSettings settings;
  settings.StartDir = start.path();
  const std::string path = data.file("x.hdf");
  int desktop = forkDesktopProgram([&] { scanFile(path.c_str(), false, settings, nullptr); });
  ASSERT_GT(desktop, 0);
  const bool hanging = within(10000, [&] { return !pidsIn(start.file("pid.txt")).empty(); });
  ::kill(desktop, SIGKILL);
  int status = 0;
  testing_support::reapWithin(desktop, 10000, &status);
  ASSERT_TRUE(hanging);
  EXPECT_TRUE(goneWithin10s(pidsIn(start.file("pid.txt")).at(0)));
}

}  // namespace
