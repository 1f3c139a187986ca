// Files of the plot protocol under the start folder: the plot list
// "Data/ANY.txt", the plot log and the two images.
#pragma once

#include <string>
#include <vector>

struct SharedState;

inline constexpr char kPlotLogName[] = "_CErr_.txt";
inline constexpr char kCurtainImageName[] = "curtain_plot.jpg";
inline constexpr char kProfileImageName[] = "profile_plot.jpg";

// startDir + "/" + name (the name alone when startDir is empty).
std::string startDirFile(const std::string& startDir, const std::string& name);

// The plot list, startDir + "/Data/ANY.txt".
std::string plotListPath(const std::string& startDir);

// Makes the current folder startDir when it is another (the HDF verifier
// leaves it elsewhere).
void enterStartDir(const std::string& startDir);

// True when the text holds a line break: such a path would add entries to the
// plot list.
bool hasLineBreak(const std::string& text);

// Creates startDir/Data when missing; on failure shows its box and returns false.
bool ensureDataFolder(const std::string& startDir);

// Replaces the plot list of the state's start folder with a new file holding
// the one path, whole or not at all; on failure shows its box (naming `path`)
// and returns false, the list then as it was. On success the state's PlotFiles
// is emptied and its PlotFileCount 0.
bool writeFirstPlotList(SharedState& state, const std::string& path);

// Deletes the plot log of startDir, then the two images too when `images`
// (missing files are no error). Returns 0 once no log stands at its name, else
// the system's error number of its removal; the images are then left alone.
// Whether the images went is not told: a run takes only images that it made
// anew (ImageRule).
int removePlotOutputs(const std::string& startDir, bool images);

// The second name of a file kept for a plot run: ".<name>.kept" in the file's
// own folder.
std::string keptFilePath(const std::string& path);

// What a plot run (the plot button's or Replot's) may change and a run that
// fails puts back: the plot list, the two images, and the state's PlotFiles
// and PlotFileCount, taken before the run changes anything. The plot log is
// not kept: after a failed run it tells what went wrong.
//
// A file is kept by giving it a second name (keptFilePath), which costs no
// room on the disk; a link at the name is kept as the link itself. It is put
// back by renaming the kept name to the name: the file is back whole, or the
// name stays as the run left it, and whatever the run left there, a link too,
// is replaced, never written through. Since the kept name and the name share
// one file, nothing may rewrite a kept file in place during a run: the plot
// list is replaced by a new file, and the plot program unlinks an image's name
// before it draws the image anew.
//
// Where the file system gives no file a second name (it has no hard links, or
// refuses them to this user), a plain file is kept as a whole copy under the
// kept name instead. A copy that cannot be made whole (the disk is full) is
// not made: that file is then not kept, and a failed run leaves its name as
// the run left it. A file that is missing is kept as missing: putting back
// removes what the run left at its name.
//
// The object owns the kept names: they go with it when it is dropped (after a
// run that passed, or when an exception leaves the caller), so that none is
// left in the start folder.
class PlotFilesBackup {
 public:
  PlotFilesBackup(PlotFilesBackup&& other) noexcept;
  PlotFilesBackup(const PlotFilesBackup&) = delete;
  PlotFilesBackup& operator=(const PlotFilesBackup&) = delete;
  ~PlotFilesBackup();

  // Puts the kept files back at their names and the kept plot list back into
  // the state; afterwards the object keeps nothing (a second call does
  // nothing).
  void putBack(SharedState& state);

 private:
  friend PlotFilesBackup keepPlotFiles(const SharedState& state);
  PlotFilesBackup() = default;
  // Removes the kept names.
  void forget() noexcept;

  enum class Keeping {
    NotKept,  // left as the run leaves it
    Absent,   // missing before the run: removed again
    Kept,     // under its kept name
  };
  struct KeptFile {
    std::string path;
    std::string keptPath;
    Keeping keeping = Keeping::NotKept;
  };
  std::vector<KeptFile> files_;
  std::vector<std::string> plotFiles_;
  int plotFileCount_ = 0;
  bool holding_ = false;  // false once put back or moved from
};

// Keeps what a plot run is about to change. Kept names that an earlier Skelda
// left behind (it was killed during a run) are replaced.
PlotFilesBackup keepPlotFiles(const SharedState& state);

// Shows the box that refuses a path holding a line break.
void refuseLineBreakPath(const std::string& caption);
