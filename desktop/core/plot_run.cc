#include "desktop/core/plot_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "desktop/core/file_names.h"
#include "desktop/core/plot_command.h"
#include "desktop/core/plot_files.h"
#include "desktop/core/plot_log.h"
#include "desktop/core/shared_state.h"
#include "desktop/core/toolkit_error.h"
#include "platform/busy_cursor.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/support_address.h"
#include "platform/text.h"

using platform::kSupportAddress;

namespace {

const char kRoutineCaption[] = "Error Running Curtain Plot Routine...";
const char kFunctionCaption[] = "Error Running Curtain Plotting Function??";

// What an image file looked like, to tell whether a run replaced it.
struct ImageState {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  long long writtenSeconds = 0;
  long writtenNanoseconds = 0;
  off_t size = 0;
  bool operator==(const ImageState&) const = default;
};

ImageState imageState(const std::string& path) {
  ImageState state;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return state;
  state.exists = true;
  state.device = st.st_dev;
  state.inode = st.st_ino;
  state.writtenSeconds = st.st_mtim.tv_sec;
  state.writtenNanoseconds = st.st_mtim.tv_nsec;
  state.size = st.st_size;
  return state;
}

// An image is new when its file was written since, or when another file
// stands at the name: while the old image is kept under its second name, its
// number cannot go to a new file, so another number is a new image even with
// the old one's time stamp and size.
bool isNewImage(const ImageState& before, const ImageState& after) { return after.exists && !(after == before); }

}  // namespace

PlotRunTexts firstPlotTexts(const std::string& path) {
  PlotRunTexts texts;
  texts.launchFailed = "Error(0x1):Could not run curtain plot routine\n\nFile = " + path +
                       "\n\nMsg = System failed to launch Vantor program.\nPlease report this error to " +
                       kSupportAddress;
  texts.errorsLoggedHead = "Error(0x2):Could not run curtain plot routine\n\nFile = " + path + "\n\nErr Msg = ";
  texts.errorsLoggedTail = std::string("\n\nPlease report this error to ") + kSupportAddress;
  texts.imagesMissing = "Error(0x3): Could not run curtain/profile plots routine\n\nFile = " + path +
                        "\n\nMsg = System failed to launch Vantor program.\nPlease report this error to " +
                        kSupportAddress;
  return texts;
}

PlotRunTexts replotTexts(int fileCount) {
  PlotRunTexts texts;
  std::string tail = std::string("\n\nIf this error persists, please report it to ") + kSupportAddress + ". Thank you.";
  texts.launchFailed = platform::formatText("Could not run curtain plot routine\n\nNum Data Files = %d\n\n", fileCount) +
                       "Msg = System failed to launch Vantor program." + tail;
  texts.errorsLoggedHead =
      platform::formatText("Could not run curtain plot routine\n\nNum Data Files = %d\n\nErr Msg = ", fileCount);
  texts.errorsLoggedTail = tail;
  return texts;
}

platform::StartRequest plotStartRequest(const std::string& startDir, const std::string& commandLine) {
  std::vector<std::string> words = splitCommandLine(commandLine);
  platform::StartRequest request;
  if (!words.empty()) {
    request.program = words.front();
    request.args.assign(words.begin() + 1, words.end());
  }
  request.workDir = startDir;
  request.starterEndSignal = SIGTERM;  // ends with this program; SIGTERM lets it end its gnuplot first
  return request;
}

namespace {

std::string startFailureText(int error) { return platform::formatText("CreateProcess Failed (Err = %d)", error); }

}  // namespace

bool findPlotProgram(const std::string& startDir, const std::string& commandLine) {
  if (!platform::processLauncher().locate(plotStartRequest(startDir, commandLine)).empty()) return true;
  platform::showMessageBox(startFailureText(ENOENT), kFunctionCaption);
  return false;
}

bool runPlotProgram(SharedState& state, const std::string& commandLine, const PlotRunTexts& texts, ImageRule rule,
                    PlotFilesBackup& kept, PlotImages* images) {
  std::string curtain = startDirFile(state.StartDir, kCurtainImageName);
  std::string profile = startDirFile(state.StartDir, kProfileImageName);
  ImageState curtainBefore = imageState(curtain);
  ImageState profileBefore = imageState(profile);

  // Every ending but success: the list file, the images and the plot list go
  // back to what they were before the run, then the one box. The log stays
  // the run's own.
  auto fail = [&](const std::string& text, const char* caption) {
    kept.putBack(state);
    platform::showMessageBox(text, caption);
    return false;
  };

  bool started = false;
  int error = 0;
  {
    // The hourglass is shown while the program runs, and gone before any box.
    platform::BusyScope busy;
    state.PlotsReady = false;
    platform::StartRequest request = plotStartRequest(state.StartDir, commandLine);
    platform::ProcessLauncher& launcher = platform::processLauncher();
    platform::ChildProcess child;
    started = launcher.start(request, &child, &error);
    if (started) {
      // After a time-out the child is stopped, so that it cannot write the
      // outputs of a later run; the run goes on with what it wrote so far.
      int exitStatus = 0;
      if (launcher.wait(&child, state.PlotTimeoutMs, &exitStatus) == platform::WaitOutcome::TimedOut)
        launcher.terminate(&child);
    }
  }
  if (!started) return fail(startFailureText(error), kFunctionCaption);

  // The callers removed the log of an earlier run before the start, so a
  // plain file at its name now is the one the plot program wrote. Anything
  // else there (a folder, a link, a pipe) is not a log of this run's and is
  // not read; the run is then judged as one that left no log, by its images.
  std::string logPath = startDirFile(state.StartDir, kPlotLogName);
  struct stat logStat;
  if (::lstat(logPath.c_str(), &logStat) == 0 && S_ISREG(logStat.st_mode)) {
    PlotLogReading reading = readPlotLog(logPath);
    switch (judgePlotLog(reading)) {
      case PlotLogVerdict::LaunchFailed:
        return fail(texts.launchFailed, kRoutineCaption);
      case PlotLogVerdict::ErrorsLogged:
        return fail(texts.errorsLoggedHead + reading.message + texts.errorsLoggedTail, kRoutineCaption);
      case PlotLogVerdict::Passed:
        break;
    }
  }

  if (rule == ImageRule::BothMustBeNew) {
    // Images of an earlier run that could not be deleted are not this run's.
    if (!isNewImage(curtainBefore, imageState(curtain)) || !isNewImage(profileBefore, imageState(profile)))
      return fail(texts.imagesMissing, kRoutineCaption);
  } else if (!isNewImage(curtainBefore, imageState(curtain)) && !isNewImage(profileBefore, imageState(profile))) {
    // Nothing was drawn: the old images must not pass for new ones.
    return fail(texts.launchFailed, kRoutineCaption);
  }

  // An image that is empty or cannot be decoded (the plot program's success
  // notwithstanding) fails the run too; its box is the application's
  // exception box, naming the file.
  try {
    PlotImages decoded{decodeJpegFile(curtain), decodeJpegFile(profile)};
    if (images) *images = std::move(decoded);
  } catch (const ToolkitError& e) {
    return fail(e.what(), kApplicationTitle);
  } catch (...) {
    kept.putBack(state);
    throw;
  }
  return true;
}

bool clearPlotOutputs(SharedState& state, bool isHdf, bool images, PlotFilesBackup& kept) {
  const int error = removePlotOutputs(state.StartDir, images);
  if (error == 0) return true;
  kept.putBack(state);
  platform::showMessageBox(std::string("Error: The plot program (") + (isHdf ? "Ombrel" : "Vantor") +
                               ") was not started: the plot log " + startDirFile(state.StartDir, kPlotLogName) +
                               " left by an earlier run could not be removed: " + std::strerror(error) +
                               ". Nothing was plotted.",
                           kFunctionCaption);
  return false;
}

std::optional<PlotFilesBackup> prepareReplot(SharedState& state) {
  enterStartDir(state.StartDir);
  PlotFilesBackup kept = keepPlotFiles(state);
  if (!clearPlotOutputs(state, plotFilesAreHdf(state), false, kept)) return std::nullopt;
  return kept;
}

bool runReplot(SharedState& state, const std::string& commandLine, PlotFilesBackup& kept, PlotImages* images) {
  if (!runPlotProgram(state, commandLine, replotTexts(state.PlotFileCount), ImageRule::OneMustChange, kept, images))
    return false;
  if (!state.PlotFiles.empty()) state.PlottedFile = state.PlotFiles.front();
  return true;
}
