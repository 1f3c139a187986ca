// Children that must not outlive what started them: the signal a child gets
// when its starter ends, and children that lead a process group of their own,
// which is ended whole, whatever the ending.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/support/platform_doubles.h"

using namespace testing_support;

namespace {

// A starter, a forked child of the test: it prepares itself, starts the request
// and then waits for ever. Returns the starter's pid; the started child's pid
// goes to *child (-1 when it could not be started).
int startFromAStarter(const platform::StartRequest& request, void (*prepare)(), int* child) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t starter = ::fork();
  if (starter == 0) {
    ::close(fds[0]);
    if (prepare) prepare();
    platform::SystemProcessLauncher launcher;
    platform::ChildProcess started;
    int error = 0;
    int pid = launcher.start(request, &started, &error) ? started.pid : -1;
    ssize_t wrote = ::write(fds[1], &pid, sizeof pid);
    (void)wrote;
    for (;;) ::pause();
  }
  ::close(fds[1]);
  *child = -1;
  if (::read(fds[0], child, sizeof *child) != static_cast<ssize_t>(sizeof *child)) *child = -1;
  ::close(fds[0]);
  return starter;
}

bool goneWithin10s(int pid) { return within(10000, [pid] { return processGone(pid); }); }
bool groupGoneWithin10s(int pgid) { return within(10000, [pgid] { return groupGone(pgid); }); }
// Waits, at most about 10 seconds, until the file holds a whole line.
bool lineWithin10s(const std::string& file) {
  return within(10000, [&] { return readFile(file).find('\n') != std::string::npos; });
}

TEST(ProcessStarterEnd, TheChildGetsTheRequestedSignalWhenItsStarterEnds) {
  TempDir dir;
  // The child says which of the two signals reached it: SIGTERM it can catch.
  ASSERT_TRUE(writeScript(dir.file("child"),
                          "trap 'echo TERM > got.txt; exit 3' TERM\n"
                          "echo $$ > pid.tmp; mv pid.tmp pid.txt\n"
                          "while :; do sleep 1 & wait $!; done\n"));
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(dir.file("got.txt"));
    std::filesystem::remove(dir.file("pid.txt"));
    ProcessLeftovers leftovers{{dir.file("pid.txt")}, {}, {}};
    platform::StartRequest request{dir.file("child"), {}, dir.path(), false};
    request.starterEndSignal = signal;
    int child = -1;
    int starter = startFromAStarter(request, nullptr, &child);
    ASSERT_GT(starter, 0);
    leftovers.processes = {starter, child};
    ASSERT_GT(child, 0);
    ASSERT_TRUE(lineWithin10s(dir.file("pid.txt")));  // the trap is set
    EXPECT_FALSE(processGone(child));
    ::kill(starter, SIGKILL);
    int status = 0;
    reapWithin(starter, 10000, &status);
    EXPECT_TRUE(goneWithin10s(child));
    EXPECT_EQ(readFile(dir.file("got.txt")), signal == SIGTERM ? "TERM\n" : "");
  }
}

// A group leader whose script runs `before`, starts `sleep` as its own child
// (not exec), writes the child's pid to child.txt and then runs `after`.
platform::StartRequest groupLeader(const TempDir& dir, const std::string& before, const std::string& after,
                                   int starterEndSignal) {
  EXPECT_TRUE(writeScript(dir.file("leader"), before + "sleep 600 & echo $! >> child.txt\n" + after));
  platform::StartRequest request{dir.file("leader"), {}, dir.path(), false};
  request.starterEndSignal = starterEndSignal;
  request.ownProcessGroup = true;
  return request;
}

// With and without a starter signal, the child is a group leader.
TEST(ProcessGroup, ALeadersEndEndsTheMembersItLeaves) {
  for (int starterEndSignal : {0, SIGKILL}) {
    SCOPED_TRACE(starterEndSignal);
    TempDir dir;
    ProcessLeftovers leftovers{{dir.file("child.txt")}, {}, {}};
    platform::SystemProcessLauncher launcher;
    platform::ChildProcess child;
    int error = 0;
    ASSERT_TRUE(launcher.start(groupLeader(dir, "", "exit 5\n", starterEndSignal), &child, &error)) << error;
    leftovers.processes = {child.pid};
    const int leader = child.pid;
    EXPECT_TRUE(child.leadsGroup);
    EXPECT_EQ(::getpgid(leader), leader);
    int status = -1;
    ASSERT_EQ(launcher.wait(&child, 10000, &status), platform::WaitOutcome::Exited);
    EXPECT_EQ(status, 5);
    ASSERT_TRUE(lineWithin10s(dir.file("child.txt")));
    EXPECT_TRUE(goneWithin10s(pidsIn(dir.file("child.txt")).at(0)));
    EXPECT_TRUE(groupGoneWithin10s(leader));
  }
}

TEST(ProcessGroup, TerminateEndsTheWholeGroup) {
  struct Case {
    const char* what;
    const char* before;
  };
  const Case cases[] = {
      {"the group ends on SIGTERM", ""},
      {"the group ignores SIGTERM, SIGKILL follows", "trap '' TERM\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ProcessLeftovers leftovers{{dir.file("child.txt")}, {}, {}};
    platform::SystemProcessLauncher launcher;
    platform::ChildProcess child;
    int error = 0;
    ASSERT_TRUE(launcher.start(groupLeader(dir, c.before, "wait\n", SIGKILL), &child, &error));
    const int leader = child.pid;
    leftovers.processes = {leader};
    ASSERT_TRUE(lineWithin10s(dir.file("child.txt")));
    int status = -1;
    EXPECT_EQ(launcher.wait(&child, 50, &status), platform::WaitOutcome::TimedOut);
    launcher.terminate(&child);
    EXPECT_EQ(child.pid, -1);
    EXPECT_TRUE(goneWithin10s(pidsIn(dir.file("child.txt")).at(0)));
    EXPECT_TRUE(groupGoneWithin10s(leader));
  }
}

// A starter that has its children's groups ended when a signal ends it: each
// of the three signals, and one that was ignored when the starter set this up.
void endGroupsOnTermination() { platform::endChildGroupsOnTermination(); }
void ignoreHangUpThenEndGroupsOnTermination() {
  std::signal(SIGHUP, SIG_IGN);
  platform::endChildGroupsOnTermination();
}

// A signal sent to a starter whose group child has `starterEndSignal`, after
// `prepare` has set up the starter's handling.
struct EndingCase {
  int signal;
  int starterEndSignal;
  void (*prepare)();
  bool ends;  // the signal ends the starter
  std::string name() const {
    return std::to_string(signal) + " starter signal " + std::to_string(starterEndSignal) + (ends ? "" : ", ignored");
  }
};

TEST(ProcessGroup, ASignalThatEndsTheStarterEndsItsChildrensGroupsFirst) {
  const EndingCase cases[] = {
      {SIGTERM, SIGKILL, endGroupsOnTermination, true}, {SIGINT, SIGKILL, endGroupsOnTermination, true},
      {SIGHUP, SIGKILL, endGroupsOnTermination, true},  {SIGTERM, 0, endGroupsOnTermination, true},
      {SIGHUP, SIGKILL, ignoreHangUpThenEndGroupsOnTermination, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name());
    TempDir dir;
    ProcessLeftovers leftovers{{dir.file("child.txt")}, {}, {}};
    int leader = -1;
    int starter = startFromAStarter(groupLeader(dir, "", "wait\n", c.starterEndSignal), c.prepare, &leader);
    ASSERT_GT(starter, 0);
    leftovers.processes = {starter, leader};
    ASSERT_GT(leader, 0);
    ASSERT_TRUE(lineWithin10s(dir.file("child.txt")));
    ::kill(starter, c.signal);
    if (c.ends) {
      int status = 0;
      ASSERT_TRUE(reapWithin(starter, 10000, &status));
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
      EXPECT_TRUE(goneWithin10s(pidsIn(dir.file("child.txt")).at(0)));
      EXPECT_TRUE(groupGoneWithin10s(leader));
    } else {
      // Ignored as before: the starter and the group run on.
      ::usleep(200000);
      EXPECT_FALSE(processGone(starter));
      EXPECT_FALSE(groupGone(leader));
      int status = 0;
      ::kill(starter, SIGKILL);
      reapWithin(starter, 10000, &status);
    }
  }
}

// A group child's output is removed when a signal ends the starter, only once
// no process of the group is left: here a member goes on creating it anew at
// its name, which is taken from the child's folder, not the starter's.
TEST(ProcessGroup, ASignalThatEndsTheStarterRemovesItsGroupsOutputOnceTheGroupIsGone) {
  const EndingCase cases[] = {
      {SIGTERM, SIGKILL, endGroupsOnTermination, true},
      {SIGINT, SIGKILL, endGroupsOnTermination, true},
      {SIGHUP, 0, endGroupsOnTermination, true},
      {SIGHUP, SIGKILL, ignoreHangUpThenEndGroupsOnTermination, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name());
    TempDir dir;
    ProcessLeftovers leftovers{{dir.file("child.txt")}, {dir.file("leader.txt")}, {}};
    platform::StartRequest request = groupLeader(
        dir, "echo $$ > leader.txt\n(while :; do printf x >> out.txt; sleep 0.01; done) &\n", "wait\n",
        c.starterEndSignal);
    request.output = "out.txt";
    int leader = -1;
    int starter = startFromAStarter(request, c.prepare, &leader);
    ASSERT_GT(starter, 0);
    leftovers.processes = {starter, leader};
    ASSERT_GT(leader, 0);
    ASSERT_TRUE(lineWithin10s(dir.file("child.txt")));
    ASSERT_TRUE(within(10000, [&] { return std::filesystem::exists(dir.file("out.txt")); }));
    ::kill(starter, c.signal);
    if (c.ends) {
      int status = 0;
      ASSERT_TRUE(reapWithin(starter, 10000, &status));
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
      EXPECT_TRUE(groupGoneWithin10s(leader));
      EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
    } else {
      ::usleep(200000);
      EXPECT_FALSE(processGone(starter));
      EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
      int status = 0;
      ::kill(starter, SIGKILL);
      reapWithin(starter, 10000, &status);
    }
  }
}

// A group child is a background group of the terminal its starter runs on:
// with the terminal's tostop it still writes there, and a read from the
// terminal fails instead of stopping it, with and without a starter signal.
TEST(ProcessGroup, AGroupChildIsNeverStoppedByTheTerminal) {
  TempDir dir;
  ASSERT_TRUE(writeScript(dir.file("child"),
                          "echo $$ >> child.txt\n"
                          "echo 'written from the background' >&2\n"
                          "if read line < /dev/tty; then echo \"read: $line\" >&2\n"
                          "else echo 'reading refused' >&2; fi\n"
                          "exit 7\n"));
  for (int starterEndSignal : {0, SIGKILL}) {
    SCOPED_TRACE(starterEndSignal);
    std::filesystem::remove(dir.file("child.txt"));
    ProcessLeftovers leftovers{{}, {dir.file("child.txt")}, {}};
    platform::StartRequest request{dir.file("child"), {}, dir.path(), false};
    request.starterEndSignal = starterEndSignal;
    request.ownProcessGroup = true;
    // The starter ends with the child's exit status.
    TerminalRun run = runOnStoppingTerminal(
        [&] {
          platform::SystemProcessLauncher launcher;
          platform::ChildProcess child;
          int error = 0;
          if (!launcher.start(request, &child, &error)) return 100;
          int status = -1;
          launcher.wait(&child, -1, &status);
          return status;
        },
        60000);
    EXPECT_TRUE(run.ended) << "still running at the guard's end:\n" << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 7) << run.status;
    EXPECT_EQ(run.output, "written from the background\r\nreading refused\r\n");
    const std::vector<int> children = pidsIn(dir.file("child.txt"));
    ASSERT_EQ(children.size(), 1u);
    EXPECT_TRUE(groupGoneWithin10s(children[0]));
  }
}

}  // namespace
