// One run of the plot program: start it hidden in the start folder, wait for it,
// read its log and judge the run. Shared by the main window's plot button and
// the plot window's Replot.
#pragma once

#include <optional>
#include <string>

#include "desktop/core/jpeg_image.h"
#include "desktop/core/plot_files.h"
#include "platform/process.h"

struct SharedState;

// What decides, after the log, that there are images to show. An image is new
// when the file at its name is not the one that stood there at the start.
enum class ImageRule {
  BothMustBeNew,  // the first plot: its deletion of the old images may have failed
  OneMustChange,  // Replot: the old images stay, so at least one must be new
};

// The caller's verdict texts. The errors-logged box shows
// errorsLoggedHead + the log's message + errorsLoggedTail.
struct PlotRunTexts {
  std::string launchFailed;
  std::string errorsLoggedHead;
  std::string errorsLoggedTail;
  std::string imagesMissing;  // BothMustBeNew only
};

// The texts of the main window's plot button for the file `path`.
PlotRunTexts firstPlotTexts(const std::string& path);
// The texts of Replot for `fileCount` listed files.
PlotRunTexts replotTexts(int fileCount);

// The start of the command line's program (split at blanks) in the start
// folder `startDir`.
platform::StartRequest plotStartRequest(const std::string& startDir, const std::string& commandLine);

// The two images of a run that passed, decoded.
struct PlotImages {
  RgbImage curtain;
  RgbImage profile;
};

// Whether the launcher finds the command line's program where the run will
// start it (in `startDir`). When it does not, shows the box of a program that
// cannot be started (file not found) and returns false, so the caller can stop
// before it has changed anything.
bool findPlotProgram(const std::string& startDir, const std::string& commandLine);

// Runs the command line (program and arguments split at blanks) in the state's
// start folder and waits for it up to the state's PlotTimeoutMs; a program
// still running then is stopped before its log is read, so that it cannot
// write the outputs of a later run. The program ends with this one (SIGTERM
// when this process ends). Sets the state's PlotsReady false first; the
// caller has removed the log of an earlier run (clearPlotOutputs). The run
// passes when its log (if any: only a plain file at the log's name is read)
// holds no errors, the images pass `rule` and both decode; then the decoded
// images are put in `*images` and true is returned. Any other ending (the
// program cannot be started, its log is empty or holds ERROR lines, an image
// is not new, empty or cannot be decoded, also after a time-out) puts back
// what `kept` holds (the list file, the images and the state's plot list),
// taken before the caller changed anything for the run, so that the images on
// screen are still the ones in the start folder; then one error box is shown
// and false is returned. The log is not put back: it stays the failed run's
// own, or absent when the run wrote none.
bool runPlotProgram(SharedState& state, const std::string& commandLine, const PlotRunTexts& texts, ImageRule rule,
                    PlotFilesBackup& kept, PlotImages* images);

// Deletes the outputs of an earlier run before a run of the plot program
// (Ombrel's when `isHdf`, else Vantor's): the log, and the images too when
// `images` (removePlotOutputs). A run is judged only by a log that it wrote,
// so the old log must go: where what stands at its name cannot be removed
// (another user's log in a shared folder with the sticky bit, a folder or a
// file system this user cannot write, a folder with files in it), the plot
// program could not put its log there either, and the old verdict would be
// read as this run's. Then the run fails before the program is started, as
// the refusals before a start do: PlotsReady stays as it was (the plots on
// screen are still the start folder's), what `kept` holds is put back, one box
// names the log and the system's reason, and false is returned.
bool clearPlotOutputs(SharedState& state, bool isHdf, bool images, PlotFilesBackup& kept);

// Replot's preparation: changes to the start folder, keeps what a run may
// change and deletes the plot log (the old images stay until the plot program
// replaces them). Returns what was kept, for runReplot; nothing when the log
// could not be deleted (clearPlotOutputs has shown its box and put back what
// was kept): the run then stops.
std::optional<PlotFilesBackup> prepareReplot(SharedState& state);

// Replot's run of `commandLine` with its texts (the state's PlotFileCount) and
// ImageRule::OneMustChange. After a run that passed, the state's PlottedFile is
// the first of PlotFiles.
bool runReplot(SharedState& state, const std::string& commandLine, PlotFilesBackup& kept, PlotImages* images);
