#include "platform/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Temporary files are named "<folder>/.<name>.<pid>.<count>.<tick>.part": the
// final name's own, shown hidden, and a suffix that no other writer of the same
// name picks (the process id, a count and the clock). A long final name is
// shortened so that the name stays within the system's limit of 255 bytes.
struct TemporaryNames {
  std::string folder;  // "" or ending with '/'
  std::string prefix;  // ".<name>."
};

// The tick is the clock's lowest 24 bits, enough to tell writers apart.
constexpr unsigned long long kTickMask = 0xFFFFFF;

TemporaryNames temporaryNamesFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(nameStart);
  if (name.size() > 200) name.resize(200);
  return {path.substr(0, nameStart), "." + name + "."};
}

std::string newTemporaryName(const TemporaryNames& names) {
  static std::atomic<unsigned> count{0};
  const unsigned long long tick =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%ld.%u.%llx.part", static_cast<long>(::getpid()), count++, tick & kTickMask);
  return names.folder + names.prefix + suffix;
}

// Whether `digits` is a number exactly as printf writes it in `base` (10, or
// 16 in lower case): "0", or digits without a leading zero; at most `max`.
bool isWrittenNumber(std::string_view digits, unsigned base, unsigned long long max) {
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
  unsigned long long value = 0;
  for (const char c : digits) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return false;
    }
    if (value > (max - digit) / base) return false;
    value = value * base + digit;
  }
  return true;
}

// Whether a temporary name's suffix is exactly one that newTemporaryName
// writes, "<pid>.<count>.<tick>.part": only such a file can be a writer's, and
// a name that merely resembles one is someone else's file.
bool isTemporarySuffix(std::string_view suffix) {
  constexpr std::string_view kEnd = ".part";
  if (suffix.size() <= kEnd.size() || suffix.substr(suffix.size() - kEnd.size()) != kEnd) return false;
  suffix.remove_suffix(kEnd.size());
  const size_t first = suffix.find('.');
  const size_t second = first == std::string_view::npos ? first : suffix.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view pid = suffix.substr(0, first);
  const std::string_view count = suffix.substr(first + 1, second - first - 1);
  const std::string_view tick = suffix.substr(second + 1);
  return isWrittenNumber(pid, 10, 0x7FFFFFFF) && pid != "0" && isWrittenNumber(count, 10, UINT_MAX) &&
         isWrittenNumber(tick, 16, kTickMask);
}

// Removes the temporary files of the same final name that no writer holds any
// longer: a writer killed midway leaves its file behind (a data file of a plot
// run can be hundreds of megabytes). A writer holds an exclusive lock on its
// temporary file from before the file has its name until the file is renamed
// or removed, and the system drops that lock when the writer ends however it
// ends; so a file whose lock can be taken here has no writer. Whether the
// writer's process still runs cannot tell that: from another process id
// namespace (a container) or another machine sharing the folder, a running
// writer's process cannot be seen. A lock that cannot be taken, for whatever
// reason, leaves the file.
void removeLeftovers(const TemporaryNames& names) {
  DIR* folder = ::opendir(names.folder.empty() ? "." : names.folder.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= names.prefix.size() || name.compare(0, names.prefix.size(), names.prefix) != 0) continue;
    if (!isTemporarySuffix(name.substr(names.prefix.size()))) continue;
    // O_NOFOLLOW and O_NONBLOCK: a link is not followed and a FIFO does not
    // wait for a writer; neither is a writer's file.
    const int fd = ::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat locked, now;
    if (::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(folder), entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == locked.st_dev &&
        now.st_ino == locked.st_ino) {
      // Still the file that was locked, not one that took its name since.
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

// Errors of a system that cannot create an unnamed file (O_TMPFILE) in the
// folder or give it a name through /proc.
bool unnamedFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// The regular file that stands at the final name, whose new version is written.
struct OldFile {
  mode_t mode;  // its permission bits
  uid_t owner;
  gid_t group;
  // With an ACL beyond its mode, the group bits (in their place in a mode)
  // that its owning group really has.
  std::optional<mode_t> aclGroupBits;
};

// The permission bits that the owning group of the file at `path` has, where
// the file has an ACL beyond its mode; none where it has not. Such a file's
// mode shows the ACL's mask as its group bits, which may be more than its
// owning group's own entry allows. The ACL is read from the attribute the
// system keeps it in: a version (2), then entries of a tag, permissions and an
// id (16, 16 and 32 bits, all little-endian); one beyond the mode has a mask
// entry. An ACL that cannot be read or is of an unknown form gives nothing.
std::optional<mode_t> aclOwningGroupBits(const std::string& path) {
  constexpr const char* kAccessAcl = "system.posix_acl_access";
  constexpr uint32_t kOwningGroup = 0x04, kMask = 0x10;
  std::vector<unsigned char> acl(4 + 8 * 16);
  ssize_t size = ::lgetxattr(path.c_str(), kAccessAcl, acl.data(), acl.size());
  if (size < 0 && errno == ERANGE) {  // a long ACL: again with room for all of it
    size = ::lgetxattr(path.c_str(), kAccessAcl, nullptr, 0);
    if (size > 0) {
      acl.resize(static_cast<size_t>(size));
      size = ::lgetxattr(path.c_str(), kAccessAcl, acl.data(), acl.size());
    }
  }
  if (size < 0) return errno == ENODATA || errno == EOPNOTSUPP ? std::nullopt : std::optional<mode_t>(0);
  const auto number = [&acl](size_t at, size_t bytes) {
    uint32_t value = 0;
    while (bytes-- > 0) value = value << 8 | acl[at + bytes];
    return value;
  };
  const size_t length = static_cast<size_t>(size);
  if (length < 4 || (length - 4) % 8 != 0 || number(0, 4) != 2) return 0;
  std::optional<uint32_t> owningGroup, mask;
  for (size_t at = 4; at < length; at += 8) {
    const uint32_t tag = number(at, 2), permissions = number(at + 2, 2) & 07;
    if (tag == kOwningGroup) owningGroup = permissions;
    if (tag == kMask) mask = permissions;
  }
  if (!mask) return std::nullopt;
  return static_cast<mode_t>((owningGroup.value_or(0) & *mask) << 3);
}

// The permission bits of the new version of `old`, a new file `made` as the
// system made it: its owner and group, and its mode, created from the old
// file's read and write bits less the umask (so at most what the old file and
// a new file allow). The old bits are kept exactly only where they mean the
// same people: the same owner and group and no ACL. A new owner or group would
// open the old group's bits to the new group's members, so then the group's
// and others' bits are at most those of the old file and of a new one, the
// owner's stay. An ACL is not copied: without it the file is no more open
// than its owning group really was and than a new file.
mode_t replacementMode(const OldFile& old, const struct stat& made) {
  if (old.aclGroupBits) return made.st_mode & (0606 | *old.aclGroupBits);
  if (made.st_uid == old.owner && made.st_gid == old.group) return old.mode;
  return (old.mode & 0700) | (made.st_mode & 0066);
}

// Creates a new temporary file of the final name and locks it: its
// descriptor, *temporary set to its name; -1 with *error set when it cannot be
// created. Its mode is replacementMode's for `old`, or without one 0666 less
// the umask. A sweep must never find the name of a file that is not yet
// locked, so the file is created without a name, locked, and only then given
// its name. A failed lock (a network folder without locks) leaves the file
// unlocked: writing the output matters more.
int createTemporary(const TemporaryNames& names, const std::optional<OldFile>& old, std::string* temporary,
                    int* error) {
  // Created with the old file's read and write bits less the umask, the file
  // is never open to more than the old or a new file; fchmod then sets what
  // is kept. A file system that keeps no modes may refuse that, and the file
  // stays as created.
  const mode_t mode = old ? old->mode & 0666 : 0666;
  const auto prepare = [&old](int fd) {
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat made;
    if (old && ::fstat(fd, &made) == 0) ::fchmod(fd, replacementMode(*old, made));
  };
  const int unnamed = ::open(names.folder.empty() ? "." : names.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (unnamed >= 0) {
    prepare(unnamed);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    for (int attempt = 0; attempt < 100; ++attempt) {
      *temporary = newTemporaryName(names);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary->c_str(), AT_SYMLINK_FOLLOW) == 0) return unnamed;
      if (errno != EEXIST) break;
    }
    *error = errno;
    ::close(unnamed);
    if (!unnamedFilesUnsupported(*error)) return -1;
  } else if (!unnamedFilesUnsupported(errno)) {
    *error = errno;
    return -1;
  }
  // Without unnamed files the file is created under its name and locked at
  // once: a sweep that opens it in the short time between can still remove it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = newTemporaryName(names);
    // O_EXCL with O_NOFOLLOW: a new file of our own, never one that a name
    // already stood for.
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      prepare(fd);
      return fd;
    }
    if (errno != EEXIST) {
      *error = errno;
      return -1;
    }
  }
  *error = EEXIST;
  return -1;
}

// The stream's writes: every byte handed to the descriptor, again after an
// interrupted or short write; the first failure is kept.
ssize_t writeToSink(void* cookie, const char* bytes, size_t size) {
  auto* sink = static_cast<ReplacingFile::Sink*>(cookie);
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(sink->fd, bytes + done, size - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      if (sink->error == 0) sink->error = errno;
      return done > 0 ? static_cast<ssize_t>(done) : -1;
    }
    done += static_cast<size_t>(wrote);
  }
  return static_cast<ssize_t>(size);
}

int closeSink(void* cookie) {
  auto* sink = static_cast<ReplacingFile::Sink*>(cookie);
  const int result = ::close(sink->fd);
  if (result != 0 && sink->error == 0) sink->error = errno;
  sink->fd = -1;
  return result;
}

constexpr size_t kStreamBufferSize = 1 << 16;

}  // namespace

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::create(const std::string& path, int* error) {
  discard();
  struct stat st;
  const bool standing = ::lstat(path.c_str(), &st) == 0;
  // A folder cannot be replaced by a file: say so now, before anything is written.
  if (standing && S_ISDIR(st.st_mode)) {
    *error = EISDIR;
    return false;
  }
  // A new version of a file keeps who may read and write it, as far as its
  // new owner and group allow (the owner cannot be kept by an ordinary user).
  // A link, a FIFO or anything else at the name is not the file being
  // written, so its mode says nothing.
  std::optional<OldFile> old;
  if (standing && S_ISREG(st.st_mode)) old = OldFile{st.st_mode & 0777, st.st_uid, st.st_gid, aclOwningGroupBits(path)};
  const TemporaryNames names = temporaryNamesFor(path);
  removeLeftovers(names);
  std::string temporary;
  const int fd = createTemporary(names, old, &temporary, error);
  if (fd < 0) return false;
  // The lock belongs to the open file, not to one descriptor: a second
  // descriptor of it keeps the lock held after the stream's own is closed,
  // until the file is at its final name or removed.
  lockFd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  sink_ = Sink{fd, 0};
  stream_ = lockFd_ < 0 ? nullptr
                        : ::fopencookie(&sink_, "wb", cookie_io_functions_t{nullptr, writeToSink, nullptr, closeSink});
  if (!stream_) {
    *error = errno;
    ::unlink(temporary.c_str());
    ::close(fd);
    releaseLock();
    return false;
  }
  std::setvbuf(stream_, nullptr, _IOFBF, kStreamBufferSize);
  finalPath_ = path;
  temporaryPath_ = std::move(temporary);
  inPlace_ = false;
  return true;
}

void ReplacingFile::write(std::string_view bytes) {
  if (stream_ && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream_);
}

bool ReplacingFile::flush(int* error) {
  if (!stream_) return true;
  if (std::fflush(stream_) != 0 || std::ferror(stream_) || sink_.error != 0) {
    *error = sink_.error != 0 ? sink_.error : EIO;
    return false;
  }
  return true;
}

bool ReplacingFile::putInPlace(int* error) {
  if (!stream_) {
    *error = EBADF;
    return false;
  }
  if (inPlace_) return true;
  if (::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    *error = errno;
    discard();
    return false;
  }
  inPlace_ = true;
  return true;
}

bool ReplacingFile::closeStream(int* error) {
  const bool streamFailed = std::ferror(stream_) != 0;
  const bool closeFailed = std::fclose(stream_) != 0;
  stream_ = nullptr;
  if (!streamFailed && !closeFailed && sink_.error == 0) return true;
  *error = sink_.error != 0 ? sink_.error : EIO;
  return false;
}

bool ReplacingFile::finish(int* error) {
  if (!stream_) {
    *error = EBADF;
    return false;
  }
  // The lock stays held (lockFd_) until the file is renamed or removed.
  bool whole = closeStream(error);
  if (whole && !inPlace_ && ::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    *error = errno;
    whole = false;
  }
  if (!whole && !inPlace_) ::unlink(temporaryPath_.c_str());
  releaseLock();
  if (whole) inPlace_ = true;
  return whole;
}

void ReplacingFile::discard() {
  if (!stream_) return;
  std::fclose(stream_);
  stream_ = nullptr;
  if (!inPlace_) ::unlink(temporaryPath_.c_str());
  releaseLock();
}

void ReplacingFile::releaseLock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

}  // namespace platform
