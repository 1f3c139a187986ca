/*
 * Scoped test doubles and helpers for tests that drive the platform layer. The clock, message box
 * and file lock fakes each install themselves into a platform hook on construction and set it back
 * to null on destruction, so an inner double of one kind leaves none installed once it ends.
 * Alongside them are a self-removing temporary directory, a working-directory scope, a
 * size-limited tmpfs disk, and /proc-based checks that processes or groups have ended. It also
 * provides polling waits, cleanup that kills leftover processes, and a runner that puts a child on
 * a pseudo-terminal with TOSTOP set.
 */
#include "tests/support/platform_doubles.h"

#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace testing_support {

FixedClock::FixedClock(int year, int month, int day) : date_{year, month, day} { platform::setClock(this); }
FixedClock::~FixedClock() { platform::setClock(nullptr); }

RecordingBoxes::RecordingBoxes() { platform::setMessageBoxes(this); }
RecordingBoxes::~RecordingBoxes() { platform::setMessageBoxes(nullptr); }

// Records every call and returns the same preset answer each time.
platform::BoxAnswer RecordingBoxes::show(const std::string& text, const std::string& caption,
                                         platform::BoxIcon icon, platform::BoxButtons buttons) {
  boxes.push_back(ShownBox{text, caption, icon, buttons});
  return answer;
}

FakeFileLocks::FakeFileLocks() { platform::setFileLocks(this); }
FakeFileLocks::~FakeFileLocks() { platform::setFileLocks(nullptr); }

// Busy wins over failError, and error is written only on the Failed path; e.g. busy holding "a"
// with failError 5 gives Busy for "a" and leaves error untouched.
platform::LockResult FakeFileLocks::lock(const std::string& path, int* error) {
  if (busy.count(path)) return platform::LockResult::Busy;
  if (failError != 0) {
    *error = failError;
    return platform::LockResult::Failed;
  }
  locked.push_back(path);
  return platform::LockResult::Locked;
}

// Nothing is removed from locked, so both lists keep the full call history.
void FakeFileLocks::release(const std::string& path) { released.push_back(path); }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parvix-test-XXXXXX").string();
  // mkdtemp fills in the Xs in place; on failure path_ stays empty and the destructor removes
  // nothing.
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? std::string(made) : std::string();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

CurrentDirScope::CurrentDirScope(const std::string& dir) {
  previous_ = std::filesystem::current_path().string();
  // This overload throws if dir cannot be entered, while the destructor uses error_code so it
  // never throws.
  std::filesystem::current_path(dir);
}

CurrentDirScope::~CurrentDirScope() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

SmallDisk::SmallDisk(size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  // Mounting needs privilege; when it fails mounted_ stays false and fillLeaving returns false.
  mounted_ = !folder_.path().empty() && ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  // A lazy detach lets the unmount succeed even with files still open; folder_ is removed
  // afterwards, when members are destroyed.
  if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

bool SmallDisk::fillLeaving(size_t freeBytes) {
  struct statvfs disk;
  if (!mounted_ || ::statvfs(folder_.path().c_str(), &disk) != 0) return false;
  // E.g. 100 free blocks of 4096 bytes give 409600; fillLeaving(4096) then writes a 405504-byte
  // filler.
  const size_t available = static_cast<size_t>(disk.f_bavail) * disk.f_frsize;
  if (available < freeBytes) return false;
  return writeFile(file(".filler"), std::string(available - freeBytes, 'f'));
}

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code overload a missing folder yields an empty list; sorting makes results
  // independent of directory order.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool processGone(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  // An unreadable stat means the pid is fully reaped or never existed, so it counts as gone, as do
  // zombie (Z) and dead (X) states.
  if (!std::getline(stat, text)) return true;
  // The state follows the command name, which is in parentheses and may hold any character.
  size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z' || text[close + 2] == 'X';
}

bool groupGone(int pgid) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    if (!std::getline(stat, text)) continue;
    // After the command name: state, parent, process group.
    size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(text.substr(close + 1));
    char state = 0;
    int parent = 0, group = 0;
    // Any one live, non-zombie member of the group is enough to report it as still present.
    if (fields >> state >> parent >> group && group == pgid && state != 'Z' && state != 'X') return false;
  }
  return true;
}

std::vector<int> pidsIn(const std::string& file) {
  std::vector<int> pids;
  std::string text = readFile(file);
  // Only newline-terminated lines count, and atoi turns non-numbers into 0; e.g. "12\n34" gives
  // just {12}.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    pids.push_back(std::atoi(text.substr(start, end - start).c_str()));
  return pids;
}

ProcessLeftovers::~ProcessLeftovers() {
  for (const std::string& file : groupFiles)
    for (int group : pidsIn(file))
      if (group > 0 && !groupGone(group)) ::kill(-group, SIGKILL);
  std::vector<int> all = processes;
  for (const std::string& file : processFiles)
    for (int pid : pidsIn(file)) all.push_back(pid);
  for (int pid : all)
    if (pid > 0 && !processGone(pid)) ::kill(pid, SIGKILL);
}

bool within(long long timeoutMs, const std::function<bool()>& condition) {
  // The condition is checked at least once, and waited counts sleeps, not real time; e.g.
  // timeoutMs 25 checks at 0, 10, 20 and 30 before failing.
  for (long long waited = 0;; waited += 10) {
    if (condition()) return true;
    if (waited >= timeoutMs) return false;
    ::usleep(10000);
  }
}

bool reapWithin(int pid, long long timeoutMs, int* status) {
  // On timeout the child is killed and reaped with a blocking wait so no zombie is left; status
  // then holds the kill result.
  if (within(timeoutMs, [&] { return ::waitpid(pid, status, WNOHANG) == pid; })) return true;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, status, 0);
  return false;
}

bool becomeUser(unsigned uid, unsigned gid) {
  // Groups go before the uid, because once root is given up setgroups and setresgid would fail.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

namespace {

// Takes what the terminal has for its reader; false once nothing came within waitMs.
bool readTerminal(int terminal, int waitMs, std::string* output) {
  struct pollfd ready = {terminal, POLLIN, 0};
  if (::poll(&ready, 1, waitMs) <= 0) return false;
  char bytes[4096];
  ssize_t got = ::read(terminal, bytes, sizeof bytes);
  if (got <= 0) return false;  // EIO: no process holds the terminal any more
  output->append(bytes, static_cast<size_t>(got));
  return true;
}

}  // namespace

TerminalRun runOnStoppingTerminal(const std::function<int()>& inChild, long long guardMs) {
  TerminalRun run;
  int terminal = -1;
  // forkpty makes the child a session leader with the pseudo-terminal as its controlling terminal
  // and standard streams.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return run;
  if (child == 0) {
    struct termios settings;
    if (::tcgetattr(0, &settings) != 0) ::_exit(126);
    // With TOSTOP a background write stops the process with SIGTTOU; exit code 126 marks a setup
    // failure.
    settings.c_lflag |= TOSTOP;
    if (::tcsetattr(0, TCSANOW, &settings) != 0) ::_exit(126);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    // Dispositions and the signal mask are inherited across fork, so both are reset for stop and
    // terminate signals to act normally.
    for (int signal : {SIGTTOU, SIGTTIN, SIGTSTP, SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::_exit(inChild());
  }
  const auto guardEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  for (;;) {
    // Draining in the loop keeps the terminal buffer from filling and blocking the child's writes.
    readTerminal(terminal, 10, &run.output);
    if (::waitpid(child, &run.status, WNOHANG) == child) {
      run.ended = true;
      break;
    }
    // On the guard timeout ended stays false, which tells callers the child was killed.
    if (std::chrono::steady_clock::now() >= guardEnd) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &run.status, 0);
      break;
    }
  }
  // What was written before the end and not yet read.
  while (readTerminal(terminal, 100, &run.output)) {
  }
  ::close(terminal);
  return run;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that failed to open also gives false here.
  return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  // A missing file reads as an empty string, the same as an empty file.
  all << in.rdbuf();
  return all.str();
}

bool writeScript(const std::string& path, const std::string& body) {
  if (!writeFile(path, "#!/bin/sh\n" + body)) return false;
  // Mode 0755 lets the script be executed directly through its shebang.
  return ::chmod(path.c_str(), 0755) == 0;
}

}  // namespace testing_support
