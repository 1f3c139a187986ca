// Creates a replacing file at the path given and finishes it: another writer of
// that name, for tests that run it where this test's processes cannot be seen.
// Prints what failed and exits 1; exits 0 when the file was written.
#include <cstdio>
#include <cstring>

#include "platform/replacing_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replacing_file_probe <path>\n");
    return 2;
  }
  platform::ReplacingFile file;
  int error = 0;
  if (!file.create(argv[1], &error)) {
    std::printf("create: %s\n", std::strerror(error));
    return 1;
  }
  file.write("probe\n");
  if (!file.finish(&error)) {
    std::printf("finish: %s\n", std::strerror(error));
    return 1;
  }
  return 0;
}
