#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {
namespace {

std::string absolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

std::string stripExe(const std::string& name) {
  if (name.size() > 4) {
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (tail == ".exe") return name.substr(0, name.size() - 4);
  }
  return name;
}

// Decodes a waitpid status into an exit code.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The signals that end a process and that endChildGroupsOnTermination handles.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The termination handler's table of group children, which it may read at
// any moment: lock-free atomics, and a path written only while its slot is
// being filled. A slot is Free, then Filling while start writes it, Running
// while the group's leader is not reaped, and Ended once the leader is being
// reaped while the group's output still waits for settleOutput; a slot without
// an output is freed at the reaping. More group children at once than slots
// is not met in these programs (Vantor runs one gnuplot at a time); a group
// without a slot is still ended by wait and terminate.
enum SlotState : int { kFree, kFilling, kRunning, kEnded };
struct GroupSlot {
  std::atomic<int> state{kFree};
  std::atomic<int> pgid{0};
  std::atomic<bool> hasOutput{false};
  char output[PATH_MAX] = {};
};
GroupSlot groupSlots[8];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Enters a group child that was just started; its slot, -1 when all are taken.
int rememberGroup(int pgid, const std::string& output) {
  for (int index = 0; index < static_cast<int>(std::size(groupSlots)); ++index) {
    GroupSlot& slot = groupSlots[index];
    int free = kFree;
    if (!slot.state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slot.output, output.c_str(), output.size() + 1);
    slot.hasOutput = !output.empty();
    slot.pgid = pgid;
    slot.state = kRunning;
    return index;
  }
  return -1;
}

// The child's group leader has ended and is about to be reaped, its group
// killed: from now on the handler must not kill the group, whose id is free
// for another process once the leader is reaped and its last member gone. A
// group with an output stays in the table, for the handler to wait for its
// last members and remove the output, until settleOutput.
void leaderReaped(ChildProcess* child) {
  if (child->groupSlot < 0) return;
  GroupSlot& slot = groupSlots[child->groupSlot];
  if (slot.hasOutput) {
    slot.state = kEnded;
    return;
  }
  slot.state = kFree;
  child->groupSlot = -1;
}

// How long the termination handler waits for the killed groups to be gone,
// at most: a killed process ends within milliseconds, but one stuck in the
// kernel (on a file system that no longer answers) may not, and the program
// must still end well within the 2 seconds that a starter ending it grants it
// before its SIGKILL.
constexpr int kGroupEndWaitMs = 1000;

// Reaps what of the table's groups has ended and is this process's child (the
// leaders, and members that came to this process as orphans); whether any
// process of them is left. Async-signal-safe.
bool groupsLeft() {
  bool left = false;
  for (GroupSlot& slot : groupSlots) {
    int state = slot.state.load();
    if (state != kRunning && state != kEnded) continue;
    int pgid = slot.pgid.load();
    while (::waitpid(-pgid, nullptr, WNOHANG) > 0) {
    }
    if (::kill(-pgid, 0) == 0 || errno != ESRCH) left = true;
  }
  return left;
}

// Kills the running groups and waits until no process of the table's groups
// is left, so that none can create or write an output after its removal;
// removes the outputs not yet settled, whole or not (whole ones have not been
// judged yet); then ends this process by the signal it was sent, as it would
// have ended without the handler. Only async-signal-safe calls; no stream or
// pipe of the program is touched.
void endChildGroupsAndThisProcess(int signal) {
  const int savedErrno = errno;
  for (GroupSlot& slot : groupSlots)
    if (slot.state.load() == kRunning) ::kill(-slot.pgid.load(), SIGKILL);
  const struct timespec pause = {0, 1000000};
  for (int waited = 0; waited < kGroupEndWaitMs && groupsLeft(); ++waited) ::nanosleep(&pause, nullptr);
  for (GroupSlot& slot : groupSlots) {
    int state = slot.state.load();
    if ((state == kRunning || state == kEnded) && slot.hasOutput.load()) ::unlink(slot.output);
  }
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  ::sigaction(signal, &defaults, nullptr);
  // Delivered, by its default action, as soon as the handler returns.
  ::raise(signal);
  errno = savedErrno;
}

// Whether the child has ended: it waits to be reaped (it is not reaped here,
// so its pid, and its group's, cannot be taken by another process yet), or it
// is no child of this process any more (already reaped).
bool hasEnded(int pid) {
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
    if (errno != EINTR) return true;
  }
}

// Sends the signal to the child, or to its whole group when it leads one.
void signalChild(const ChildProcess& child, int signal) { ::kill(child.leadsGroup ? -child.pid : child.pid, signal); }

// Reaps a child that has ended and returns its wait status (0 when it was
// reaped elsewhere). What is left of a leader's group (a wrapper's real
// program, a background child) is killed first, while the unreaped leader
// still holds the group's id, so that no other process can be hit.
int reapEnded(ChildProcess* child) {
  if (child->leadsGroup) {
    ::kill(-child->pid, SIGKILL);
    leaderReaped(child);
  }
  int status = 0;
  while (::waitpid(child->pid, &status, 0) < 0) {
    if (errno != EINTR) {
      status = 0;
      break;
    }
  }
  child->pid = -1;
  child->leadsGroup = false;
  return status;
}

// Starts a child that gets a signal when this process ends or that leads a
// group of its own: fork and exec, since posix_spawn can neither ask for the
// parent-death signal nor start the child with signals ignored. Between fork
// and exec the child calls only async-signal-safe functions; an exec (or a setup
// step) that fails sends its errno back through a close-on-exec pipe, so a
// child that never ran the program is reported as not started. `mask` is the
// signal mask the program is to start with.
bool forkAndExec(const std::string& path, const StartRequest& request, char* const* argv, int stdinFd,
                 const sigset_t& mask, int* pid, int* error) {
  int report[2] = {-1, -1};
  if (::pipe2(report, O_CLOEXEC) != 0) {
    *error = errno;
    return false;
  }
  const pid_t starter = ::getpid();
  const char* workDir = request.workDir.empty() ? nullptr : request.workDir.c_str();
  const pid_t child = ::fork();
  if (child < 0) {
    *error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    if (request.starterEndSignal != 0) {
      // Signalled when the starter ends; a starter that ended already ends it now.
      ::prctl(PR_SET_PDEATHSIG, request.starterEndSignal);
      if (::getppid() != starter) ::_exit(127);
    }
    int failure = 0;
    int input = stdinFd >= 0 ? stdinFd : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0)
      failure = errno;
    else if (input == 0 ? ::fcntl(0, F_SETFD, 0) != 0 : ::dup2(input, 0) != 0)
      failure = errno;
    if (failure == 0 && workDir && ::chdir(workDir) != 0) failure = errno;
    // The group is made before the program runs, so that all it starts is in it.
    if (failure == 0 && request.ownProcessGroup && ::setpgid(0, 0) != 0) failure = errno;
    if (failure == 0) {
      // The program starts with default SIGPIPE handling even when this
      // process ignores it.
      struct sigaction defaults {};
      defaults.sa_handler = SIG_DFL;
      ::sigaction(SIGPIPE, &defaults, nullptr);
      // The starter's termination handler must not run in this copy of it
      // once the ending signals are unblocked (exec would reset it anyway); an
      // ignored signal stays ignored for the program.
      for (int signal : kEndingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
          ::sigaction(signal, &defaults, nullptr);
      }
      // A background group of the terminal is not stopped by it (see
      // StartRequest::ownProcessGroup).
      if (request.ownProcessGroup) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTTOU, &ignore, nullptr);
        ::sigaction(SIGTTIN, &ignore, nullptr);
      }
      ::sigprocmask(SIG_SETMASK, &mask, nullptr);
      ::execve(path.c_str(), argv, environ);
      failure = errno;
    }
    ssize_t ignored = ::write(report[1], &failure, sizeof failure);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  int failure = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    *error = failure;
    return false;
  }
  *pid = child;
  return true;
}

SystemProcessLauncher& systemLauncher() {
  static SystemProcessLauncher launcher;
  return launcher;
}

ProcessLauncher* installedLauncher = nullptr;

}  // namespace

std::string runningProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string findProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::string();
  std::string_view list = path;
  for (size_t start = 0;;) {
    size_t colon = list.find(':', start);
    std::string folder(list.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (isExecutableFile(candidate)) return absolutePath(candidate);
    if (colon == std::string_view::npos) return std::string();
    start = colon + 1;
  }
}

std::string findProgram(const std::string& rawName, const std::string& currentFolder) {
  std::string name = stripExe(rawName);
  if (name.empty()) return std::string();
  if (name.find('/') != std::string::npos) {
    if (isExecutableFile(name)) return absolutePath(name);
    std::string alternative = rawName;  // the name as given, ".exe" and all
    return isExecutableFile(alternative) ? absolutePath(alternative) : std::string();
  }
  std::vector<std::string> folders;
  std::string own = runningProgramFolder();
  if (!own.empty()) folders.push_back(own);
  folders.push_back(currentFolder.empty() ? "." : currentFolder);
  for (const std::string& folder : folders) {
    std::string candidate = folder + "/" + name;
    if (isExecutableFile(candidate)) return absolutePath(candidate);
  }
  return findProgramOnPath(name);
}

std::string ProcessLauncher::locate(const StartRequest& request) {
  return findProgram(request.program, request.workDir);
}

bool SystemProcessLauncher::start(const StartRequest& request, ChildProcess* child, int* error) {
  *child = ChildProcess();
  std::string path = locate(request);
  if (path.empty()) {
    *error = ENOENT;
    return false;
  }
  // The output as the termination handler is to remove it, from this
  // process's current folder.
  std::string output;
  if (request.ownProcessGroup && !request.output.empty()) {
    output = request.output.front() == '/' || request.workDir.empty() ? request.output
                                                                      : request.workDir + "/" + request.output;
    if (output.size() >= PATH_MAX) {
      *error = ENAMETOOLONG;
      return false;
    }
  }

  int pipeFds[2] = {-1, -1};
  if (request.pipeStdin && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
    *error = errno;
    return false;
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : request.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // A group child is remembered for the termination handler before the
  // handler can run: the ending signals stay blocked from before its start
  // until then, or a signal in between would leave its group running and its
  // output in place. The child restores the mask before the program runs.
  sigset_t previousMask;
  sigset_t ending;
  sigemptyset(&ending);
  if (request.ownProcessGroup)
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
  ::pthread_sigmask(SIG_BLOCK, &ending, &previousMask);

  pid_t pid = -1;
  int rc = 0;
  if (request.starterEndSignal != 0 || request.ownProcessGroup) {
    int started = -1;
    if (!forkAndExec(path, request, argv.data(), request.pipeStdin ? pipeFds[0] : -1, previousMask, &started, &rc))
      rc = rc != 0 ? rc : EIO;
    pid = started;
  } else {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (request.pipeStdin)
      posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    else
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!request.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.workDir.c_str());

    // The child starts with default signal handling even when this process
    // ignores SIGPIPE.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &previousMask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  int groupSlot = rc == 0 && request.ownProcessGroup ? rememberGroup(pid, output) : -1;
  ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  if (request.pipeStdin) ::close(pipeFds[0]);
  if (rc != 0) {
    if (request.pipeStdin) ::close(pipeFds[1]);
    *error = rc;
    return false;
  }
  child->pid = pid;
  child->stdinPipe = request.pipeStdin ? pipeFds[1] : -1;
  child->leadsGroup = request.ownProcessGroup;
  child->groupSlot = groupSlot;
  return true;
}

WaitOutcome SystemProcessLauncher::wait(ChildProcess* child, long long timeoutMs, int* exitStatus) {
  if (child->pid <= 0) {
    *exitStatus = -1;
    return WaitOutcome::Exited;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child->pid, 0));
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (hasEnded(child->pid)) break;
    long long leftMs = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        if (pidfd >= 0) ::close(pidfd);
        return WaitOutcome::TimedOut;
      }
      leftMs = left.count();
    }
    if (pidfd >= 0) {
      struct pollfd p = {pidfd, POLLIN, 0};
      int slice = leftMs < 0 || leftMs > 60000 ? 60000 : static_cast<int>(leftMs);
      ::poll(&p, 1, slice);
    } else {
      auto slice = pause;
      if (leftMs >= 0 && slice.count() > leftMs) slice = std::chrono::milliseconds(leftMs);
      std::this_thread::sleep_for(slice);
      if (pause < std::chrono::milliseconds(50)) pause *= 2;
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  int status = reapEnded(child);
  child->endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  *exitStatus = exitCodeOf(status);
  return WaitOutcome::Exited;
}

void SystemProcessLauncher::terminate(ChildProcess* child) {
  if (child->pid <= 0) return;
  int ignored = 0;
  if (!hasEnded(child->pid)) {
    signalChild(*child, SIGTERM);
    if (wait(child, 2000, &ignored) == WaitOutcome::TimedOut) signalChild(*child, SIGKILL);
  }
  // Reaps it (and ends what is left of its group) unless the wait above did.
  wait(child, -1, &ignored);
  if (child->stdinPipe >= 0) {
    ::close(child->stdinPipe);
    child->stdinPipe = -1;
  }
}

void endChildGroupsOnTermination() {
  // Members of a group whose parent died first come to this process, which
  // can reap them and so see its groups end, instead of to a first process of
  // the system that may reap them only much later.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction handler {};
  handler.sa_handler = endChildGroupsAndThisProcess;
  // One ending signal's handling is not broken into by another's.
  sigemptyset(&handler.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
  for (int signal : kEndingSignals) {
    // A signal ignored at the start (a program started under nohup) is left
    // ignored, as the caller's starter asked.
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      ::sigaction(signal, &handler, nullptr);
  }
}

void settleOutput(ChildProcess* child) {
  if (child->groupSlot < 0) return;
  GroupSlot& slot = groupSlots[child->groupSlot];
  slot.hasOutput = false;
  // A group still running keeps its slot until its leader is reaped.
  if (slot.state.load() != kEnded) return;
  slot.state = kFree;
  child->groupSlot = -1;
}

ProcessLauncher& processLauncher() {
  return installedLauncher ? *installedLauncher : systemLauncher();
}

void setProcessLauncher(ProcessLauncher* launcher) { installedLauncher = launcher; }

}  // namespace platform
