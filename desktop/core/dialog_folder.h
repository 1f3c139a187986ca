// Where the file dialogs open: in the folder of the file last chosen in one of
// Skelda's file dialogs (Browse, Append Another File, the two Save buttons),
// the start folder until one is chosen. A provider who works in a data folder
// finds it offered again, and the images are not offered to the start folder.
#pragma once

#include <string>

struct SharedState;

// The folder the next file dialog opens in: the state's DialogFolder, or its
// StartDir while no file was chosen.
std::string dialogFolder(const SharedState& state);

// Records the folder of `chosenPath`, the file a dialog gave, as the state's
// DialogFolder. A cancelled dialog ("") and a name without a folder change
// nothing.
void rememberChosenFile(SharedState& state, const std::string& chosenPath);

// The path of `name` in `folder`, joined with '/' (none added after a folder
// that ends in a separator; `name` alone for an empty folder).
std::string pathInFolder(const std::string& folder, const std::string& name);
