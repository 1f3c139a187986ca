#include "desktop/core/dialog_folder.h"

#include "desktop/core/shared_state.h"

std::string dialogFolder(const SharedState& state) {
  return state.DialogFolder.empty() ? state.StartDir : state.DialogFolder;
}

void rememberChosenFile(SharedState& state, const std::string& chosenPath) {
  std::string folder = folderPart(chosenPath);
  if (!folder.empty()) state.DialogFolder = folder;
}

std::string folderPart(std::string_view path) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return std::string();
  std::string_view folder = path.substr(0, cut);
  // The root of the file system or of a drive keeps its separator.
  if (folder.empty() || folder.back() == ':') folder = path.substr(0, cut + 1);
  return std::string(folder);
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}
