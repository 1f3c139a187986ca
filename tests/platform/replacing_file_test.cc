#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/platform_doubles.h"

using platform::ReplacingFile;
using testing_support::folderNames;
using testing_support::readFile;
using testing_support::SmallDisk;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

using Names = std::vector<std::string>;

bool writeWhole(const std::string& path, const std::string& bytes, int* error) {
  ReplacingFile file;
  if (!file.create(path, error)) return false;
  file.write(bytes);
  return file.finish(error);
}

TEST(ReplacingFile, TheFileAppearsUnderItsNameOnlyWhenFinished) {
  TempDir dir;
  ASSERT_TRUE(writeFile(dir.file("out.txt"), "old"));
  ReplacingFile file;
  int error = 0;
  ASSERT_TRUE(file.create(dir.file("out.txt"), &error));
  file.write("new text\n");
  int flushError = 0;
  ASSERT_TRUE(file.flush(&flushError));
  // Until it is finished the name keeps what it had; the new file is hidden beside it.
  EXPECT_EQ(readFile(dir.file("out.txt")), "old");
  ASSERT_EQ(folderNames(dir.path()).size(), 2u);
  EXPECT_EQ(folderNames(dir.path())[0].rfind(".out.txt.", 0), 0u);
  ASSERT_TRUE(file.finish(&error));
  EXPECT_EQ(readFile(dir.file("out.txt")), "new text\n");
  EXPECT_EQ(folderNames(dir.path()), Names{"out.txt"});
}

TEST(ReplacingFile, ADiscardedOrAbandonedFileLeavesTheNameAsItWas) {
  TempDir dir;
  ASSERT_TRUE(writeFile(dir.file("out.txt"), "old"));
  {
    ReplacingFile file;
    int error = 0;
    ASSERT_TRUE(file.create(dir.file("out.txt"), &error));
    file.write("cut");
    file.discard();
    EXPECT_FALSE(file.isOpen());
  }
  {
    ReplacingFile file;
    int error = 0;
    ASSERT_TRUE(file.create(dir.file("out.txt"), &error));
    file.write("cut");
  }  // never finished
  EXPECT_EQ(readFile(dir.file("out.txt")), "old");
  EXPECT_EQ(folderNames(dir.path()), Names{"out.txt"});
}

TEST(ReplacingFile, LinksAndFifosAtTheNameAreReplacedNeverWrittenThrough) {
  TempDir dir, elsewhere;
  ASSERT_TRUE(writeFile(elsewhere.file("target"), "keep me"));
  ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file("link").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.file("missing").c_str(), dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::link(elsewhere.file("target").c_str(), dir.file("hard").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  for (const char* name : {"link", "dangling", "hard", "fifo"}) {
    int error = 0;
    ASSERT_TRUE(writeWhole(dir.file(name), std::string("report of ") + name, &error)) << name << ": " << error;
    struct stat st;
    ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    EXPECT_EQ(st.st_nlink, 1u) << name;
    EXPECT_EQ(readFile(dir.file(name)), std::string("report of ") + name);
  }
  EXPECT_EQ(readFile(elsewhere.file("target")), "keep me");
  EXPECT_EQ(folderNames(elsewhere.path()), Names{"target"});
}

TEST(ReplacingFile, AFolderAtTheNameOrAMissingFolderFailsWithItsErrorAndLeavesNothing) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("taken").c_str(), 0755), 0);
  int error = 0;
  ReplacingFile file;
  EXPECT_FALSE(file.create(dir.file("taken"), &error));  // at once, not only at the rename
  EXPECT_EQ(error, EISDIR);
  EXPECT_EQ(folderNames(dir.path()), Names{"taken"});
  error = 0;
  EXPECT_FALSE(writeWhole(dir.file("no/such/out.txt"), "x", &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(ReplacingFile, FinishingOrPlacingWithoutAnOpenFileFails) {
  TempDir dir;
  ReplacingFile never;
  int error = 0;
  EXPECT_FALSE(never.finish(&error));
  EXPECT_EQ(error, EBADF);
  error = 0;
  EXPECT_FALSE(never.putInPlace(&error));
  EXPECT_EQ(error, EBADF);
  ReplacingFile twice;
  ASSERT_TRUE(twice.create(dir.file("out.txt"), &error));
  ASSERT_TRUE(twice.finish(&error));
  error = 0;
  EXPECT_FALSE(twice.finish(&error));
  EXPECT_EQ(error, EBADF);
  EXPECT_EQ(folderNames(dir.path()), Names{"out.txt"});
}

// A process id that has certainly ended: a child that was reaped.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child ? child : -1;
}

// A writer in a child process: it creates a replacing file at `path`, writes
// to it and waits, the file open, until it is killed or *hold is closed. Its
// process id once its file is written; -1 when it could not be started.
pid_t startWriter(const std::string& path, int* hold) {
  int ready[2], wait[2];
  if (::pipe(ready) != 0) return -1;
  if (::pipe(wait) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(wait[1]);
    ReplacingFile file;
    int error = 0;
    if (!file.create(path, &error)) ::_exit(1);
    file.write("cut");
    if (!file.flush(&error) || ::write(ready[1], "r", 1) != 1) ::_exit(1);
    char byte;
    while (::read(wait[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);  // leaves the file as a killed writer would
  }
  ::close(ready[1]);
  ::close(wait[0]);
  *hold = wait[1];
  pollfd told{ready[0], POLLIN, 0};
  char byte = 0;
  const bool written = child > 0 && ::poll(&told, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (child > 0 && !written) {
    ::close(wait[1]);
    int status = 0;
    testing_support::reapWithin(child, 10000, &status);
  }
  return written ? child : -1;
}

// Runs a program with its output to the file `output`: its exit status, or -1
// when it could not be started or did not end within 30 seconds.
int runProgram(const std::vector<std::string>& args, const std::string& output) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (!testing_support::reapWithin(child, 30000, &status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplacingFile, TemporaryFilesOfWritersThatEndedAreRemovedByTheNextWriterOfTheName) {
  TempDir dir;
  // A writer killed midway leaves its temporary file: removed. One that still
  // writes, in another process or in this one, keeps its own.
  int killedHold = -1, liveHold = -1;
  const pid_t killed = startWriter(dir.file("out.txt"), &killedHold);
  ASSERT_GT(killed, 0);
  ::kill(killed, SIGKILL);
  int status = 0;
  ASSERT_TRUE(testing_support::reapWithin(killed, 10000, &status));
  ::close(killedHold);
  const Names killedLeft = folderNames(dir.path());
  ASSERT_EQ(killedLeft.size(), 1u);
  const pid_t live = startWriter(dir.file("out.txt"), &liveHold);
  ASSERT_GT(live, 0);
  ReplacingFile mine;
  int error = 0;
  ASSERT_TRUE(mine.create(dir.file("out.txt"), &error));
  const Names bothLive = folderNames(dir.path());
  ASSERT_EQ(bothLive.size(), 2u);  // the killed writer's file went with this create already
  ASSERT_TRUE(std::find(bothLive.begin(), bothLive.end(), killedLeft[0]) == bothLive.end());
  ASSERT_TRUE(writeWhole(dir.file("out.txt"), "whole", &error));
  Names expected = bothLive;
  expected.push_back("out.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderNames(dir.path()), expected);
  EXPECT_EQ(readFile(dir.file("out.txt")), "whole");
  ::close(liveHold);
  EXPECT_TRUE(testing_support::reapWithin(live, 10000, &status));
}

TEST(ReplacingFile, OnlyNamesOfExactlyTheFormAWriterGivesAreRemoved) {
  TempDir dir, elsewhere;
  const pid_t ended = endedProcess();
  ASSERT_GT(ended, 0);
  const std::string pid = std::to_string(ended);
  const std::string prefix = ".out.txt.";
  // Temporary files of exactly the writer's form that no writer holds: removed,
  // whether or not a process of their number runs.
  const Names exact = {
      prefix + pid + ".0.1a2b.part",
      prefix + std::to_string(::getppid()) + ".7.0.part",
      prefix + pid + ".4294967295.ffffff.part",
      prefix + "2147483647.10.abcdef.part",
  };
  // Names that only resemble one: kept.
  const Names lookAlikes = {
      // the process id
      prefix + "0" + pid + ".0.1a2b.part",
      prefix + "+" + pid + ".0.1a2b.part",
      prefix + " " + pid + ".0.1a2b.part",
      prefix + "-" + pid + ".0.1a2b.part",
      prefix + "0.0.1a2b.part",
      prefix + "2147483648.0.1a2b.part",
      prefix + "18446744073709551617.0.1a2b.part",
      prefix + ".0.1a2b.part",
      // the count
      prefix + pid + ".+0.1a2b.part",
      prefix + pid + ". 0.1a2b.part",
      prefix + pid + ".-1.1a2b.part",
      prefix + pid + ".00.1a2b.part",
      prefix + pid + ".01.1a2b.part",
      prefix + pid + ".4294967296.1a2b.part",
      prefix + pid + ".18446744073709551616.1a2b.part",
      prefix + pid + "..1a2b.part",
      prefix + pid + ".1a.1a2b.part",
      // the tick
      prefix + pid + ".0.0x1a2b3c.part",
      prefix + pid + ".0.-1.part",
      prefix + pid + ".0.1A2B.part",
      prefix + pid + ".0.01a2b.part",
      prefix + pid + ".0.00.part",
      prefix + pid + ".0.1000000.part",
      prefix + pid + ".0.+1a.part",
      prefix + pid + ".0. 1a.part",
      prefix + pid + ".0.1a2g.part",
      prefix + pid + ".0..part",
      // the whole
      prefix + pid + ".0.1a2b.partx",
      prefix + pid + ".0.1a2b.part.",
      prefix + pid + ".0.1a2b.PART",
      prefix + pid + ".0.part",
      prefix + pid + ".0.1.2.part",
      prefix + "x" + pid + ".0.1a2b.part",
      ".other.txt." + pid + ".0.1.part",
  };
  for (const std::string& name : exact) ASSERT_TRUE(writeFile(dir.file(name), "cut")) << name;
  for (const std::string& name : lookAlikes) ASSERT_TRUE(writeFile(dir.file(name), "cut")) << name;
  // Of the writer's form but not a regular file, so no writer's: kept.
  const Names notFiles = {prefix + pid + ".1.1.part", prefix + pid + ".2.2.part", prefix + pid + ".3.3.part"};
  ASSERT_TRUE(writeFile(elsewhere.file("target"), "keep me"));
  ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file(notFiles[0]).c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file(notFiles[1]).c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(dir.file(notFiles[2]).c_str(), 0755), 0);
  int error = 0;
  ASSERT_TRUE(writeWhole(dir.file("out.txt"), "whole", &error));
  Names expected = lookAlikes;
  expected.insert(expected.end(), notFiles.begin(), notFiles.end());
  expected.push_back("out.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderNames(dir.path()), expected);
  EXPECT_EQ(readFile(elsewhere.file("target")), "keep me");
}

TEST(ReplacingFile, AWriterThatCannotSeeALiveWritersProcessLeavesItsTemporaryFile) {
  TempDir dir, logs;
  // Another process id namespace, as in a container or on another machine
  // that shares the folder: this process cannot be seen from there.
  const std::vector<std::string> unshare = {"unshare", "--pid", "--fork", "--mount-proc"};
  std::vector<std::string> tryIt = unshare;
  tryIt.push_back("true");
  if (runProgram(tryIt, logs.file("try.log")) != 0)
    GTEST_SKIP() << "no process id namespace: " << readFile(logs.file("try.log"));
  ReplacingFile file;
  int error = 0;
  ASSERT_TRUE(file.create(dir.file("out.txt"), &error));
  file.write("ours\n");
  std::vector<std::string> probe = unshare;
  probe.push_back(REPLACING_FILE_PROBE);
  probe.push_back(dir.file("out.txt"));
  EXPECT_EQ(runProgram(probe, logs.file("probe.log")), 0) << readFile(logs.file("probe.log"));
  EXPECT_EQ(readFile(dir.file("out.txt")), "probe\n");
  EXPECT_EQ(folderNames(dir.path()).size(), 2u);  // ours is still there
  ASSERT_TRUE(file.finish(&error)) << std::strerror(error);
  EXPECT_EQ(readFile(dir.file("out.txt")), "ours\n");
  EXPECT_EQ(folderNames(dir.path()), Names{"out.txt"});
}

TEST(ReplacingFile, AFileIsWrittenWhereTheUnnamedFileCannotBeGivenAName) {
  TempDir dir, logs;
  // Where /proc shows no names of the writer's descriptors (an empty folder
  // is mounted over them), the unnamed file cannot be named: the file is then
  // created under its temporary name.
  const std::string withoutFdNames = "mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\"";
  if (runProgram({"unshare", "--mount", "sh", "-c", withoutFdNames, "true"}, logs.file("try.log")) != 0)
    GTEST_SKIP() << "no folder can be mounted over /proc here: " << readFile(logs.file("try.log"));
  EXPECT_EQ(runProgram({"unshare", "--mount", "sh", "-c", withoutFdNames, REPLACING_FILE_PROBE, dir.file("out.txt")},
                       logs.file("probe.log")),
            0)
      << readFile(logs.file("probe.log"));
  EXPECT_EQ(readFile(dir.file("out.txt")), "probe\n");
  EXPECT_EQ(folderNames(dir.path()), Names{"out.txt"});
}

TEST(ReplacingFile, TheNewFileHasTheModeThatCreatingItByNameGives) {
  TempDir dir;
  int error = 0;
  ASSERT_TRUE(writeWhole(dir.file("out.txt"), "x", &error));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat(dir.file("out.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Sets the process's umask while it lives.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }

 private:
  mode_t previous_;
};

mode_t permissionsOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

TEST(ReplacingFile, AReplacedFileKeepsThePermissionBitsOfTheFileAtItsName) {
  for (const mode_t mask : {022, 077}) {
    UmaskScope umaskScope(mask);
    TempDir dir, elsewhere;
    for (const mode_t old : {0600, 0640, 0644, 0664, 0604}) {
      const std::string path = dir.file("report" + std::to_string(old));
      ASSERT_TRUE(writeFile(path, "old"));
      ASSERT_EQ(::chmod(path.c_str(), old), 0);
      int error = 0;
      ASSERT_TRUE(writeWhole(path, "new", &error)) << error;
      EXPECT_EQ(permissionsOf(path), old) << std::oct << "mode " << old << ", umask " << mask;
      EXPECT_EQ(readFile(path), "new");
    }
    // A link or a FIFO at the name, or nothing: the mode that creating a file
    // by that name gives (not the mode of the file the link points at).
    ASSERT_TRUE(writeFile(elsewhere.file("target"), "keep me"));
    ASSERT_EQ(::chmod(elsewhere.file("target").c_str(), 0640), 0);
    ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0640), 0);
    for (const char* name : {"link", "fifo", "none"}) {
      int error = 0;
      ASSERT_TRUE(writeWhole(dir.file(name), "new", &error)) << name << ": " << error;
      EXPECT_EQ(permissionsOf(dir.file(name)), 0666 & ~mask) << std::oct << name << ", umask " << mask;
    }
    EXPECT_EQ(permissionsOf(elsewhere.file("target")), 0640u);
  }
}

struct User {
  uid_t uid;
  gid_t gid;
};
constexpr User kRoot = {0, 0};
constexpr User kNobody = {testing_support::kNobodyId, testing_support::kNobodyId};  // nobody:nogroup
constexpr int kRefused = 77;

// Replaces `path` with "new" in a forked child that runs as `writer` (no
// supplementary groups) under umask `mask`: its exit status, 0 when the file
// was replaced, kRefused when the child could not become the writer or cannot
// write in the file's folder; -1 when it did not end.
int replaceAs(const User& writer, mode_t mask, const std::string& path) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::umask(mask);
    if (!testing_support::becomeUser(writer.uid, writer.gid)) ::_exit(kRefused);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) ::_exit(kRefused);
    int error = 0;
    ::_exit(writeWhole(path, "new", &error) ? 0 : 1);
  }
  int status = 0;
  if (!testing_support::reapWithin(child, 30000, &status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplacingFile, AReplacedFileWhoseOwnerOrGroupChangesIsNoMoreOpenThanTheOldOrANewFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users";
  const group* daemonGroup = ::getgrnam("daemon");
  if (!daemonGroup) GTEST_SKIP() << "no group daemon here";
  const gid_t daemon = daemonGroup->gr_gid;
  struct Case {
    User writer;
    bool setGroupIdFolder;  // a folder of group daemon whose new files get its group
    User old;               // the owner and group of the file at the name
    mode_t oldMode;
    mode_t mask;
    User expected;
    mode_t expectedMode;
  };
  const User rootDaemon = {0, daemon}, nobodyDaemon = {kNobody.uid, daemon};
  const Case cases[] = {
      // Another owner and group: the group's and others' bits are at most
      // those of a new file and of the old one, the owner's are the old one's.
      {kNobody, false, rootDaemon, 0660, 022, kNobody, 0640},
      {kNobody, false, rootDaemon, 0660, 077, kNobody, 0600},
      {kNobody, false, rootDaemon, 0664, 022, kNobody, 0644},
      {kNobody, false, rootDaemon, 0666, 022, kNobody, 0644},
      {kNobody, false, rootDaemon, 0666, 077, kNobody, 0600},
      {kNobody, false, rootDaemon, 0644, 022, kNobody, 0644},
      {kNobody, false, rootDaemon, 0600, 022, kNobody, 0600},
      {kNobody, false, rootDaemon, 0604, 002, kNobody, 0604},
      {kNobody, false, rootDaemon, 0775, 022, kNobody, 0744},
      {kNobody, false, rootDaemon, 06770, 022, kNobody, 0740},
      {kNobody, false, rootDaemon, 01666, 002, kNobody, 0664},
      // Root's new file has root's group: the group changes too.
      {kRoot, false, rootDaemon, 0660, 022, kRoot, 0640},
      {kRoot, false, rootDaemon, 0660, 077, kRoot, 0600},
      // The same owner and group: kept exactly, whatever the umask.
      {kNobody, false, kNobody, 0660, 077, kNobody, 0660},
      {kNobody, false, kNobody, 0775, 077, kNobody, 0775},
      // In a set-group-ID folder the group stays, the owner changes.
      {kNobody, true, rootDaemon, 0660, 022, nobodyDaemon, 0640},
      {kNobody, true, rootDaemon, 0660, 077, nobodyDaemon, 0600},
      {kNobody, true, nobodyDaemon, 0660, 077, nobodyDaemon, 0660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "writer " << c.writer.uid << ", old " << c.old.uid << ":" << c.old.gid
                                    << std::oct << " " << c.oldMode << ", umask " << c.mask
                                    << (c.setGroupIdFolder ? ", set-group-ID folder" : ""));
    TempDir dir;
    if (c.setGroupIdFolder) {
      ASSERT_EQ(::chown(dir.path().c_str(), 0, daemon), 0);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), c.setGroupIdFolder ? 02777 : 0777), 0);
    const std::string path = dir.file("report.htm");
    ASSERT_TRUE(writeFile(path, "old"));
    ASSERT_EQ(::chown(path.c_str(), c.old.uid, c.old.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.oldMode), 0);
    const int status = replaceAs(c.writer, c.mask, path);
    if (status == kRefused) GTEST_SKIP() << "the writer cannot run or write here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(readFile(path), "new");
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.expected.uid);
    EXPECT_EQ(st.st_gid, c.expected.gid);
    EXPECT_EQ(st.st_mode & 07777, c.expectedMode) << std::oct << "mode " << (st.st_mode & 07777);
  }
}

// One entry of a POSIX access ACL.
struct AclEntry {
  uint16_t tag;  // 1 owner, 2 named user, 4 owning group, 8 named group, 0x10 mask, 0x20 others
  uint16_t permissions;
  uint32_t id = 0xFFFFFFFF;  // of a named user or group
};

// The ACL as the system keeps it in the attribute "system.posix_acl_access":
// version 2, then the entries, all numbers little-endian.
std::string aclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes;
  const auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(2, 4);
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return bytes;
}

TEST(ReplacingFile, AReplacedFileWithAnAclIsNoMoreOpenThanItsOwningGroupOrANewFile) {
  struct Case {
    uint16_t owner, owningGroup, mask, others;
    mode_t umask;
    mode_t expected;
  };
  // With an ACL the file's group bits are its mask; what the owning group
  // itself may do is its own entry, within the mask.
  const Case cases[] = {
      {6, 0, 6, 4, 022, 0604}, {6, 0, 6, 4, 077, 0600}, {6, 4, 6, 4, 022, 0644},
      {6, 6, 4, 4, 022, 0644}, {6, 6, 6, 6, 002, 0664}, {7, 0, 7, 5, 022, 0604},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owner " << c.owner << ", owning group " << c.owningGroup << ", mask " << c.mask
                                    << ", others " << c.others << std::oct << ", umask " << c.umask);
    UmaskScope umaskScope(c.umask);
    TempDir dir;
    const std::string path = dir.file("report.htm");
    ASSERT_TRUE(writeFile(path, "old"));
    const std::string acl = aclBytes({{1, c.owner},
                                      {2, 6, 65534},
                                      {4, c.owningGroup},
                                      {8, 4, 1},
                                      {0x10, c.mask},
                                      {0x20, c.others}});
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
      GTEST_SKIP() << "the file system of " << dir.path() << " keeps no ACLs: " << std::strerror(errno);
    int error = 0;
    ASSERT_TRUE(writeWhole(path, "new", &error)) << std::strerror(error);
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(permissionsOf(path), c.expected) << std::oct << "mode " << permissionsOf(path);
    // The new file has no ACL of its own.
    EXPECT_EQ(::lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0), -1);
    EXPECT_EQ(errno, ENODATA);
  }
}

TEST(ReplacingFile, AFullDiskFailsTheFinishAndKeepsTheOldFile) {
  SmallDisk disk(64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  ASSERT_TRUE(writeFile(disk.file("report.htm"), "old report"));
  ASSERT_TRUE(disk.fillLeaving(16 * 1024));
  int error = 0;
  EXPECT_FALSE(writeWhole(disk.file("report.htm"), std::string(40 * 1024, 'r'), &error));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(readFile(disk.file("report.htm")), "old report");
  EXPECT_EQ(folderNames(disk.path()), (Names{".filler", "report.htm"}));
  // What fits is written whole.
  error = 0;
  EXPECT_TRUE(writeWhole(disk.file("report.htm"), std::string(4 * 1024, 'r'), &error)) << error;
  EXPECT_EQ(readFile(disk.file("report.htm")), std::string(4 * 1024, 'r'));
}

TEST(ReplacingFile, AFilePutInPlaceAtOnceIsReadableAsItGrows) {
  TempDir dir, elsewhere;
  ASSERT_TRUE(writeFile(elsewhere.file("target"), "keep me"));
  ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file("log.txt").c_str()), 0);
  ReplacingFile log;
  int error = 0;
  ASSERT_TRUE(log.create(dir.file("log.txt"), &error));
  ASSERT_TRUE(log.putInPlace(&error));
  EXPECT_EQ(readFile(dir.file("log.txt")), "");
  log.write("line 1\n");
  ASSERT_TRUE(log.flush(&error));
  EXPECT_EQ(readFile(dir.file("log.txt")), "line 1\n");
  log.write("line 2\n");
  ASSERT_TRUE(log.finish(&error));
  EXPECT_EQ(readFile(dir.file("log.txt")), "line 1\nline 2\n");
  EXPECT_EQ(readFile(elsewhere.file("target")), "keep me");
  EXPECT_EQ(folderNames(dir.path()), Names{"log.txt"});
}

TEST(ReplacingFile, AFullDiskFailsTheFlushOfAFilePutInPlace) {
  SmallDisk disk(64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  ASSERT_TRUE(disk.fillLeaving(0));
  ReplacingFile log;
  int error = 0;
  ASSERT_TRUE(log.create(disk.file("log.txt"), &error));
  ASSERT_TRUE(log.putInPlace(&error));
  log.write(std::string(8 * 1024, 'l'));
  EXPECT_FALSE(log.flush(&error));
  EXPECT_EQ(error, ENOSPC);
  error = 0;
  EXPECT_FALSE(log.finish(&error));
  EXPECT_EQ(error, ENOSPC);
}

}  // namespace
