// Starting child programs and waiting for them.
//
// Programs are started from an argument vector, never through a shell, so a
// path with blanks or shell characters reaches the child as one argument.
#pragma once

#include <csignal>  // the signal numbers of StartRequest::starterEndSignal
#include <string>
#include <vector>

namespace platform {

// A started child process.
struct ChildProcess {
  int pid = -1;
  int stdinPipe = -1;  // write end of the child's standard input when asked for, else -1
  int endSignal = 0;   // once wait saw the child end: the signal that ended it, 0 when it exited
  bool leadsGroup = false;  // it leads a process group of its own (StartRequest::ownProcessGroup)
  // Where the termination handler of endChildGroupsOnTermination keeps its
  // group and its StartRequest::output; -1: nowhere. Kept after the child is
  // reaped while an output waits for settleOutput.
  int groupSlot = -1;
};

// What to start.
struct StartRequest {
  std::string program;            // name (searched, see findProgram) or path
  std::vector<std::string> args;  // the arguments after the program name
  std::string workDir;            // the child's current folder; empty: the caller's. It is also
                                  // searched for the program where the caller's current folder
                                  // would be, as the caller would have changed to it first
  bool pipeStdin = false;         // give the caller a pipe to the child's standard input
                                  // (otherwise standard input is /dev/null)
  // The signal the child gets when the process that started it ends (strictly:
  // the thread that started it; the programs start their children from their
  // main thread), so that it never runs on without it; 0: none. SIGKILL for a
  // child that needs no say in it; SIGTERM for one that must end children of
  // its own first.
  int starterEndSignal = 0;
  // The child leads a process group of its own, which holds it and whatever it
  // starts (the real program of a wrapper script, say): wait and terminate end
  // the whole group, and endChildGroupsOnTermination covers it.
  //
  // Such a group is a background group of the terminal that this process may
  // run on, and a terminal with tostop set stops (SIGTTOU) a background group
  // that writes to it, as every terminal stops (SIGTTIN) one that reads from
  // it: the child would then wait for ever for a shell to continue it. So the
  // child starts with SIGTTOU and SIGTTIN ignored, which it keeps across exec
  // and hands on to what it starts: its writes reach the terminal as they
  // would from the foreground, and a read from the terminal fails (EIO).
  // posix_spawn can reset signals to their defaults but cannot ignore them,
  // so a group child is started by fork and exec.
  bool ownProcessGroup = false;
  // With ownProcessGroup: a file that the group writes and that must be whole
  // or absent however this process ends. From the start until settleOutput,
  // a signal that endChildGroupsOnTermination handles removes it once no
  // process of the group is left to write it. A relative path is taken from
  // the child's folder (workDir, else the current folder), which this process
  // must then not leave meanwhile. Empty: none.
  std::string output{};
};

enum class WaitOutcome { Exited, TimedOut };

// The operating system's process control, behind an interface so that tests
// can replace it.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the program; on failure returns false with *error set to an errno value
  // (ENOENT, 2, when the program is not found).
  virtual bool start(const StartRequest& request, ChildProcess* child, int* error) = 0;
  // The program that start would run for the request: its absolute path, or ""
  // when it is not found (start would fail with ENOENT). Lets a caller find out
  // before it prepares files for a child that cannot be started. The system's
  // search is findProgram(request.program, request.workDir).
  virtual std::string locate(const StartRequest& request);
  // Waits at most timeoutMs (negative: without limit) for the child to end; on
  // Exited, *exitStatus is its exit code, or 128 + signal when a signal ended it
  // (the system's launcher then also sets child->endSignal). The members left
  // of a group leader's group are killed (SIGKILL) before the leader is reaped.
  virtual WaitOutcome wait(ChildProcess* child, long long timeoutMs, int* exitStatus) = 0;
  // Ends a child that is still running (SIGTERM, then SIGKILL after a grace
  // period; to its whole group when it leads one) and reaps it.
  virtual void terminate(ChildProcess* child) = 0;
};

// The real implementation over posix_spawn (fork and exec for a child that
// gets a signal when its starter ends or leads a group of its own) and waitpid.
class SystemProcessLauncher : public ProcessLauncher {
 public:
  bool start(const StartRequest& request, ChildProcess* child, int* error) override;
  WaitOutcome wait(ChildProcess* child, long long timeoutMs, int* exitStatus) override;
  void terminate(ChildProcess* child) override;
};

// Has SIGTERM, SIGINT and SIGHUP, when one of them ends this process, first
// kill (SIGKILL) the groups of the children that the system's launcher started
// with ownProcessGroup and has not reaped yet, wait (at most about a second)
// until no process of those groups is left, and remove the outputs not yet
// settled (StartRequest::output); the process then still ends by that signal.
// A signal that is ignored at the call stays ignored. This process also
// becomes the reaper of its orphaned descendants, so that the handler sees the
// end of a group member whose parent died first. Call once, early in main,
// before any child is started. (A SIGKILL of this process cannot be handled:
// only the children's starterEndSignal then reaches them.)
void endChildGroupsOnTermination();

// The caller has judged what a group child left at its StartRequest::output
// and kept it whole or removed it: the termination handler no longer removes
// it. Call once the child was waited for; does nothing for a child without an
// output.
void settleOutput(ChildProcess* child);

// The launcher in use: the system's, unless a test installed another.
ProcessLauncher& processLauncher();
// Installs a launcher; nullptr restores the system's.
void setProcessLauncher(ProcessLauncher* launcher);

// Resolves a program name to a path as the programs' own platform searches: a
// trailing ".exe" (any case) is dropped; a name holding '/' is taken as a path;
// otherwise the running program's folder, the current folder (currentFolder in
// its place when not empty) and then each folder of PATH are searched for an
// executable file of that name. Returns the absolute path, or "" when none.
std::string findProgram(const std::string& name, const std::string& currentFolder = "");

// The first executable file `name` in a folder of PATH (an empty entry is the
// current folder), as an absolute path; "" when none. The name is taken as it
// is: no ".exe" dropped, and neither the running program's folder nor the
// current folder is searched first.
std::string findProgramOnPath(const std::string& name);

// A regular file that this process may execute.
bool isExecutableFile(const std::string& path);

// The folder of the running program's executable ("" when it cannot be read).
std::string runningProgramFolder();

}  // namespace platform
