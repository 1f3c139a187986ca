#include "desktop/core/plot_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "desktop/core/shared_state.h"
#include "platform/message_box.h"
#include "platform/replacing_file.h"
#include "platform/support_address.h"

using platform::kSupportAddress;

std::string startDirFile(const std::string& startDir, const std::string& name) {
  return startDir.empty() ? name : startDir + "/" + name;
}

std::string plotListPath(const std::string& startDir) { return startDirFile(startDir, "Data/ANY.txt"); }

void enterStartDir(const std::string& startDir) {
  if (startDir.empty()) return;
  std::error_code ec;
  if (std::filesystem::current_path(ec).string() != startDir) std::filesystem::current_path(startDir, ec);
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

void refuseLineBreakPath(const std::string& caption) {
  platform::showMessageBox("The file path holds a line break; such a path cannot be scanned or plotted.", caption);
}

bool ensureDataFolder(const std::string& startDir) {
  std::string folder = startDirFile(startDir, "Data");
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (std::filesystem::create_directory(folder, ec) || std::filesystem::is_directory(folder, ec)) return true;
  platform::showMessageBox("Could not create \"Data\" directory for plotting = " + folder +
                               "\n\nIf this error persists, please report it to " + kSupportAddress,
                           "Error Creating Directory");
  return false;
}

bool writeFirstPlotList(SharedState& state, const std::string& path) {
  // A new file, not the old one rewritten: the old file may be kept under a
  // second name for the run, and a link at the name is replaced, not followed.
  platform::ReplacingFile list;
  int error = 0;
  bool written = list.create(plotListPath(state.StartDir), &error);
  if (written) {
    list.write(path);
    list.write("\n");
    written = list.finish(&error);
  }
  if (!written) {
    platform::showMessageBox("Could not run curtain plot??\nFile = " + path + "\n\n Please report this error to " +
                                 kSupportAddress,
                             "Error Running Curtain Plotting Function??");
    return false;
  }
  state.PlotFiles.clear();
  state.PlotFileCount = 0;
  return true;
}

std::string keptFilePath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".kept";
}

namespace {

// Copies the plain file at `path` to `copyPath` through a replacing file:
// false, and no file at `copyPath`, when it cannot be read or the copy cannot
// be written whole.
bool copyWhole(const std::string& path, const std::string& copyPath) {
  // O_NOFOLLOW and O_NONBLOCK: what stands at the name now may no longer be
  // the plain file that was seen there.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  platform::ReplacingFile copy;
  int error = 0;
  bool copied = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && copy.create(copyPath, &error);
  std::string buffer(1 << 16, '\0');
  while (copied) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    copy.write(std::string_view(buffer.data(), static_cast<size_t>(got)));
  }
  ::close(fd);
  return copied && copy.finish(&error);  // else the copy's temporary file goes with it
}

}  // namespace

PlotFilesBackup::PlotFilesBackup(PlotFilesBackup&& other) noexcept
    : files_(std::move(other.files_)),
      plotFiles_(std::move(other.plotFiles_)),
      plotFileCount_(other.plotFileCount_),
      holding_(other.holding_) {
  other.files_.clear();
  other.holding_ = false;
}

PlotFilesBackup::~PlotFilesBackup() { forget(); }

void PlotFilesBackup::forget() noexcept {
  for (const KeptFile& file : files_) ::unlink(file.keptPath.c_str());
  files_.clear();
}

PlotFilesBackup keepPlotFiles(const SharedState& state) {
  PlotFilesBackup backup;
  const std::string& dir = state.StartDir;
  for (const std::string& path :
       {plotListPath(dir), startDirFile(dir, kCurtainImageName), startDirFile(dir, kProfileImageName)}) {
    // Listed before its kept name is made, so that the name goes with the
    // object whatever happens next.
    backup.files_.push_back({path, keptFilePath(path), PlotFilesBackup::Keeping::NotKept});
    PlotFilesBackup::KeptFile& file = backup.files_.back();
    ::unlink(file.keptPath.c_str());  // left by a Skelda killed during a run
    // Without AT_SYMLINK_FOLLOW a link at the name gets the second name itself.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, file.keptPath.c_str(), 0) == 0) {
      file.keeping = PlotFilesBackup::Keeping::Kept;
      continue;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) file.keeping = PlotFilesBackup::Keeping::Absent;
      continue;
    }
    // No second name for it here: a whole copy of a plain file instead.
    if (S_ISREG(st.st_mode) && copyWhole(path, file.keptPath)) file.keeping = PlotFilesBackup::Keeping::Kept;
  }
  backup.plotFiles_ = state.PlotFiles;
  backup.plotFileCount_ = state.PlotFileCount;
  backup.holding_ = true;
  return backup;
}

void PlotFilesBackup::putBack(SharedState& state) {
  if (!holding_) return;
  for (const KeptFile& file : files_) {
    std::error_code ec;
    switch (file.keeping) {
      case Keeping::Kept:
        // A rename replaces whatever stands at the name as a name and needs
        // no room on the disk. When both names are still the same file it
        // does nothing; forget() then removes the kept name, as it removes
        // one that could not be renamed back (a folder now at the name).
        ::rename(file.keptPath.c_str(), file.path.c_str());
        break;
      case Keeping::Absent:
        std::filesystem::remove(file.path, ec);
        break;
      case Keeping::NotKept:
        break;
    }
  }
  forget();
  state.PlotFiles = plotFiles_;
  state.PlotFileCount = plotFileCount_;
  holding_ = false;
}

int removePlotOutputs(const std::string& startDir, bool images) {
  std::error_code ec;
  if (!std::filesystem::remove(startDirFile(startDir, kPlotLogName), ec) && ec) return ec.value();
  if (!images) return 0;
  std::filesystem::remove(startDirFile(startDir, kCurtainImageName), ec);
  std::filesystem::remove(startDirFile(startDir, kProfileImageName), ec);
  return 0;
}
