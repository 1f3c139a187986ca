#include "desktop/core/dialog_folder.h"

#include "desktop/core/file_names.h"
#include "desktop/core/shared_state.h"

std::string dialogFolder(const SharedState& state) {
  return state.DialogFolder.empty() ? state.StartDir : state.DialogFolder;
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
