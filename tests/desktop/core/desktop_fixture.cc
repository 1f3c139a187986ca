/*
 * Test fixture and fake process launcher for the desktop tests. DesktopTest gives each test its
 * own SharedState pointing at its temporary start folder. FakeLauncher installs itself as the
 * process launcher for as long as it lives, records each start request, and runs callbacks in
 * place of a real child: childRun at the wait, childStopped at termination.
 */
#include "tests/desktop/core/desktop_fixture.h"

#include <unistd.h>

#include <cerrno>

#include "tests/desktop/core/jpeg_writer.h"

DesktopTest::DesktopTest() { resetState(); }

DesktopTest::~DesktopTest() = default;

// StartDir is set after the assignment because the assignment replaces it along with every other
// field.
void DesktopTest::resetState() {
  state = SharedState();
  state.StartDir = start.path();
}

std::vector<std::string> DesktopTest::boxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : boxes.boxes) texts.push_back(box.text);
  return texts;
}

FakeLauncher::FakeLauncher() { platform::setProcessLauncher(this); }
FakeLauncher::~FakeLauncher() { platform::setProcessLauncher(nullptr); }

// The request is recorded even when the start then fails. A missing program is checked first, so
// it gives ENOENT even when startError is set.
bool FakeLauncher::start(const platform::StartRequest& request, platform::ChildProcess* child, int* error) {
  started.push_back(request);
  if (locate(request).empty()) {
    *error = ENOENT;
    return false;
  }
  if (startError != 0) {
    *error = startError;
    return false;
  }
  // The pid is fixed; no process is started.
  child->pid = 4242;
  return true;
}

std::string FakeLauncher::locate(const platform::StartRequest& request) {
  for (const std::string& missing : missingPrograms)
    if (request.program == missing) return std::string();
  return "/fake/" + request.program;
}

// childRun runs here, so its outputs appear as if the child wrote them during the run. On a
// time-out pid stays set, so the caller is expected to call terminate. Otherwise the exit status
// is always 1, so the run is judged only by its log and images.
platform::WaitOutcome FakeLauncher::wait(platform::ChildProcess* child, long long timeoutMs, int* exitStatus) {
  lastTimeoutMs = timeoutMs;
  if (childRun) childRun();
  if (timesOut) return platform::WaitOutcome::TimedOut;
  child->pid = -1;
  *exitStatus = 1;
  return platform::WaitOutcome::Exited;
}

void FakeLauncher::terminate(platform::ChildProcess* child) {
  ++terminations;
  if (childStopped) childStopped();
  // A pid of -1 marks that no child is left to wait for or stop.
  child->pid = -1;
}

bool writeNewFile(const std::string& path, const std::string& bytes) {
  ::unlink(path.c_str());
  return testing_support::writeFile(path, bytes);
}

bool writeNewJpeg(const std::string& path, int width, int height, unsigned char red, unsigned char green,
                  unsigned char blue) {
  ::unlink(path.c_str());
  return writeSolidJpeg(path, width, height, red, green, blue);
}
