// Vantor: reads the plot list and its PROFILE files, writes the plot data
// files and has gnuplot draw the profile and curtain images.
#include <csignal>

#include "platform/process.h"
#include "plotgen/plot_generator.h"
#include "plotgen/run_state.h"

int main(int argc, char** argv) {
  // A gnuplot that ends early must not end this program through a broken pipe:
  // writes to it then fail quietly and the log is still completed.
  std::signal(SIGPIPE, SIG_IGN);
  // Stopped by a signal (SIGTERM from a desktop program that ended, Ctrl-C,
  // the end of its terminal), the program first ends gnuplot's whole process
  // group, so that no gnuplot, nor a child of a wrapper script, writes images
  // after it.
  platform::endChildGroupsOnTermination();
  plotgen::RunState run;
  return plotgen::runPlotGenerator(run, argc, argv);
}
