#include "desktop/core/dialog_folder.h"

#include <filesystem>
#include <system_error>

#include "desktop/core/file_names.h"
#include "desktop/core/shared_state.h"

std::string nearestExistingFolder(const std::string& folder) {
  std::filesystem::path path(folder);
  if (!path.is_absolute()) return std::string();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return folder;
  // Up one name at a time, through the names as written: the folder above
  // "x/.." that matters is the one above the folder "x" names.
  while (path.has_relative_path()) {
    path = path.parent_path();
    if (std::filesystem::is_directory(path, ec)) return path.string();
  }
  return std::string();
}

std::string dialogFolder(const SharedState& state) {
  std::string folder = nearestExistingFolder(state.DialogFolder);
  if (folder.empty()) folder = nearestExistingFolder(state.StartDir);
  return folder.empty() ? state.StartDir : folder;
}

void rememberChosenFile(SharedState& state, const std::string& chosenPath) {
  std::string folder = folderPart(chosenPath);
  if (!folder.empty()) state.DialogFolder = folder;
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}
