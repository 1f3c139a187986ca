// The plot generator run from a terminal that stops background writers
// (tostop): gnuplot, which leads a background process group of that terminal,
// still writes its messages there and is never stopped, so the run ends as it
// would anywhere else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/plotgen/vantor_harness.h"
#include "tests/support/platform_doubles.h"

using namespace plotgen_tests;
using testing_support::groupGone;
using testing_support::pidsIn;
using testing_support::processGone;
using testing_support::ProcessLeftovers;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::TerminalRun;
using testing_support::within;
using testing_support::writeFile;

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PlotgenOnATerminal, GnuplotsMessagesReachTheTerminalAndTheRunEnds) {
  TempDir dir;
  const std::string folder = dir.path();
  ProcessLeftovers leftovers{{}, {folder + "/gnuplots.txt"}, {}};
  // A gnuplot that warns on its standard error once it has its script, as
  // gnuplot does for a data file without points in the plot's range, and then
  // writes its image.
  std::filesystem::create_directories(folder + "/bin");
  ASSERT_TRUE(testing_support::writeScript(folder + "/bin/gnuplot",
                                           std::string(kWriteImagesFunction) +
                                               "echo $$ >> gnuplots.txt\n"
                                               "cat > input_$$.txt\n"
                                               "echo 'warning: Skipping data file with no valid points' >&2\n"
                                               "write_images input_$$.txt\n"));
  const std::string data = folder + "/data.dat";
  ASSERT_TRUE(writeFile(data, hourlyProfileFile(2, 10)));
  writeList(folder, {data});

  const std::string program = std::string(PARVIX_BIN_DIR) + "/Vantor";
  const std::vector<std::string> args = plotButtonArguments();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  TerminalRun run = testing_support::runOnStoppingTerminal(
      [&] {
        if (::chdir(folder.c_str()) != 0) return 125;
        ::execv(program.c_str(), argv.data());
        return 127;
      },
      60000);

  EXPECT_TRUE(run.ended) << "still running at the guard's end:\n" << run.output;
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
  // Both plots' gnuplots warned on the terminal.
  EXPECT_EQ(occurrences(run.output, "warning: Skipping data file with no valid points\r\n"), 2u) << run.output;
  const std::string log = readFile(folder + "/_CErr_.txt");
  EXPECT_NE(log.find("\nOk. End:   2018-04-12,01:59:59\n"), std::string::npos) << log;
  const std::vector<int> gnuplots = pidsIn(folder + "/gnuplots.txt");
  EXPECT_EQ(gnuplots.size(), 2u);
  for (int gnuplot : gnuplots) {
    EXPECT_TRUE(within(10000, [gnuplot] { return groupGone(gnuplot); })) << gnuplot;
    EXPECT_TRUE(within(10000, [gnuplot] { return processGone(gnuplot); })) << gnuplot;
  }
}

}  // namespace
