// The plot generator ended by a signal while gnuplot draws: the image being
// drawn is removed once no process of gnuplot's group can write it any more,
// so each image name holds a whole image or nothing; a whole image of an
// earlier plot stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "tests/plotgen/vantor_harness.h"
#include "tests/support/platform_doubles.h"

using namespace plotgen_tests;
using testing_support::pidsIn;
using testing_support::ProcessLeftovers;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::within;
using testing_support::writeFile;

namespace {

// A gnuplot that writes whole images, except at `cutImage`: there a child of
// it writes the start of a JPEG, says so by creating drawing.txt, and goes on
// adding to the file at that name (creating it anew should it be gone) until
// it is killed.
void installDrawingGnuplot(const std::string& folder, const std::string& cutImage) {
  std::filesystem::create_directories(folder + "/bin");
  ASSERT_TRUE(testing_support::writeScript(
      folder + "/bin/gnuplot", std::string(kWriteImagesFunction) +
                                   "echo $$ >> gnuplots.txt\n"
                                   "cat > input_$$.txt\n"
                                   "image=$(sed -n 's/^set output \"\\(.*\\)\"$/\\1/p' input_$$.txt)\n"
                                   "if [ \"$image\" = '" + cutImage + "' ]; then\n"
                                   "  (printf '\\377\\330\\377\\340begun' > \"$image\"; : > drawing.txt\n"
                                   "   while :; do printf 'more' >> \"$image\"; sleep 0.01; done) &\n"
                                   "  wait\n"
                                   "fi\n"
                                   "write_images input_$$.txt\n"));
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

TEST(PlotgenSignalWhileDrawing, TheImageBeingDrawnIsRemovedAndAWholeEarlierImageStays) {
  static const char kEarlier[] = "\xFF\xD8 an earlier image \xFF\xD9";
  static const char kStandIn[] = "\xFF\xD8\xFF\xE0stand-in\xFF\xD9";
  struct Case {
    int signal;
    const char* cutImage;
    const char* otherImage;
    const char* otherBytes;  // the other image's bytes, before and after
  };
  const Case cases[] = {
      {SIGTERM, "profile_plot.jpg", "curtain_plot.jpg", kEarlier},
      {SIGINT, "profile_plot.jpg", "curtain_plot.jpg", kEarlier},
      {SIGHUP, "profile_plot.jpg", "curtain_plot.jpg", kEarlier},
      {SIGTERM, "curtain_plot.jpg", "profile_plot.jpg", kStandIn},
      {SIGINT, "curtain_plot.jpg", "profile_plot.jpg", kStandIn},
      {SIGHUP, "curtain_plot.jpg", "profile_plot.jpg", kStandIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sigabbrev_np(c.signal)) + ", drawing " + c.cutImage);
    TempDir dir, errors;
    const std::string folder = dir.path();
    ProcessLeftovers leftovers{{}, {folder + "/gnuplots.txt"}, {}};
    installDrawingGnuplot(folder, c.cutImage);
    const std::string data = folder + "/data.dat";
    ASSERT_TRUE(writeFile(data, hourlyProfileFile(2, 10)));
    writeList(folder, {data});
    // The curtain image of an earlier run, which a profile plot leaves alone.
    if (std::string(c.otherBytes) == kEarlier) {
      ASSERT_TRUE(writeFile(folder + "/" + c.otherImage, kEarlier));
    }

    platform::ChildProcess vantor;
    {
      DefaultEndingSignals defaults;
      ASSERT_TRUE(startVantorProgram(folder, plotButtonArguments(), errors.file("stderr.txt"), &vantor));
    }
    leftovers.processes.push_back(vantor.pid);
    ASSERT_TRUE(within(10000, [&] { return exists(folder + "/drawing.txt"); }));
    ASSERT_EQ(readFile(folder + "/" + c.otherImage), c.otherBytes);
    ::kill(vantor.pid, c.signal);
    int status = 0;
    ASSERT_TRUE(testing_support::reapWithin(vantor.pid, 10000, &status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;

    EXPECT_FALSE(exists(folder + "/" + c.cutImage)) << readFile(folder + "/" + c.cutImage);
    EXPECT_EQ(readFile(folder + "/" + c.otherImage), c.otherBytes);
    // Nothing was left to create the image again afterwards.
    for (int gnuplot : pidsIn(folder + "/gnuplots.txt"))
      EXPECT_TRUE(within(10000, [gnuplot] { return testing_support::groupGone(gnuplot); })) << gnuplot;
    EXPECT_FALSE(exists(folder + "/" + c.cutImage));
  }
}

}  // namespace
