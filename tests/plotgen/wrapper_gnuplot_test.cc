// A bin/gnuplot that is a wrapper script: it does its work in a child of its
// own (it does not exec), as installed wrappers do. Whatever way the plot
// generator ends, no process of that gnuplot's group is left afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/plotgen/vantor_harness.h"
#include "tests/support/platform_doubles.h"

using namespace plotgen_tests;
using testing_support::groupGone;
using testing_support::pidsIn;
using testing_support::processGone;
using testing_support::ProcessLeftovers;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::within;
using testing_support::writeFile;

namespace {

// The wrapper: it notes its pid (its group's) in wrappers.txt, keeps its input,
// writes the images the input names and then starts `sleep` as a child, noting
// that child's pid in children.txt; `after` says what it does then.
void installWrapperGnuplot(const std::string& folder, const std::string& after) {
  std::filesystem::create_directories(folder + "/bin");
  ASSERT_TRUE(testing_support::writeScript(folder + "/bin/gnuplot", std::string(kWriteImagesFunction) +
                                                                        "echo $$ >> wrappers.txt\n"
                                                                        "cat > input_$$.txt\n"
                                                                        "write_images input_$$.txt\n"
                                                                        "sleep 600 &\n"
                                                                        "echo $! >> children.txt\n" +
                                                                        after));
}

enum class Ending { RunsToItsEnd, TimeLimit, Signal };

struct Case {
  const char* what;
  bool ignoresTerm;     // the wrapper and its child ignore SIGTERM
  const char* after;    // what the wrapper does once its child runs
  Ending ending;
  int signal;           // Signal: sent to the program
  size_t gnuplots;      // wrappers started
  const char* logEnd;   // how the log ends ("" not checked)
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PlotgenWrapperGnuplot, NoProcessOfGnuplotsGroupOutlivesThePlotGenerator) {
  static const char kStopped[] =
      "\nERROR: gnuplot still running 0.3 s after its script was sent, stopped, image not made: profile_plot.jpg\n";
  const Case cases[] = {
      {"the wrapper ends leaving its child running", false, "exit 0\n", Ending::RunsToItsEnd, 0, 2,
       "\nOK. Start: 2018-04-12,00:00:00\nOk. End:   2018-04-12,01:59:59\n"},
      {"the time limit", false, "wait\n", Ending::TimeLimit, 0, 1, kStopped},
      {"the time limit, SIGTERM ignored by the wrapper and its child", true, "wait\n", Ending::TimeLimit, 0, 1,
       kStopped},
      {"SIGTERM", false, "wait\n", Ending::Signal, SIGTERM, 1, ""},
      {"SIGINT", false, "wait\n", Ending::Signal, SIGINT, 1, ""},
      {"SIGHUP", false, "wait\n", Ending::Signal, SIGHUP, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir, errors;
    const std::string folder = dir.path();
    ProcessLeftovers leftovers{{folder + "/children.txt"}, {folder + "/wrappers.txt"}, {}};
    installWrapperGnuplot(folder, c.after);
    if (c.ignoresTerm) {
      // The trap goes before the child's start, so that the child ignores SIGTERM too.
      std::string script = readFile(folder + "/bin/gnuplot");
      script.replace(script.find("sleep 600 &"), 0, "trap '' TERM\n");
      ASSERT_TRUE(testing_support::writeScript(folder + "/bin/gnuplot", script));
    }
    std::string data = folder + "/data.dat";
    ASSERT_TRUE(writeFile(data, hourlyProfileFile(2, 10)));
    writeList(folder, {data});

    switch (c.ending) {
      case Ending::RunsToItsEnd: {
        std::string errorOutput;
        EXPECT_EQ(runVantorProgram(folder, plotButtonArguments(), 20000, &errorOutput), 1);
        EXPECT_EQ(errorOutput, "");
        break;
      }
      case Ending::TimeLimit: {
        plotgen::RunState run;
        run.gnuplotTimeLimitMs = 300;
        EXPECT_EQ(runVantorIn(folder, plotButtonArguments(), run).status, 0);
        break;
      }
      case Ending::Signal: {
        platform::ChildProcess vantor;
        {
          DefaultEndingSignals defaults;
          ASSERT_TRUE(startVantorProgram(folder, plotButtonArguments(), errors.file("stderr.txt"), &vantor));
        }
        leftovers.processes.push_back(vantor.pid);
        ASSERT_TRUE(within(10000, [&] { return !pidsIn(folder + "/children.txt").empty(); }));
        ::kill(vantor.pid, c.signal);
        int status = 0;
        ASSERT_TRUE(testing_support::reapWithin(vantor.pid, 10000, &status));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        break;
      }
    }
    const std::string log = readFile(folder + "/_CErr_.txt");
    EXPECT_TRUE(endsWith(log, c.logEnd)) << log;

    const std::vector<int> wrappers = pidsIn(folder + "/wrappers.txt");
    const std::vector<int> children = pidsIn(folder + "/children.txt");
    EXPECT_EQ(wrappers.size(), c.gnuplots);
    EXPECT_EQ(children.size(), c.gnuplots);
    for (int wrapper : wrappers) {
      EXPECT_TRUE(within(10000, [wrapper] { return groupGone(wrapper); })) << wrapper;
      EXPECT_TRUE(within(10000, [wrapper] { return processGone(wrapper); })) << wrapper;
    }
    for (int child : children) EXPECT_TRUE(within(10000, [child] { return processGone(child); })) << child;
  }
}

}  // namespace
