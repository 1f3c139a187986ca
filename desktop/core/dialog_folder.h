// Where the file dialogs open: in the folder of the file last chosen in one of
// Skelda's file dialogs (Browse, Append Another File, the two Save buttons),
// the start folder until one is chosen. A provider who works in a data folder
// finds it offered again, and the images are not offered to the start folder.
// A folder that is gone meanwhile (deleted, or on a stick that was pulled) is
// not offered: a dialog given one shows another folder but keeps the missing
// one's path in its name field, and a save there fails.
#pragma once

#include <string>

struct SharedState;

// The folder the next file dialog opens in: the nearest existing folder of the
// state's DialogFolder; where it has none (no file chosen yet, a relative
// path), that of its StartDir; StartDir itself when even that has none.
std::string dialogFolder(const SharedState& state);

// `folder` when it is a folder that exists, else the nearest folder above it
// that does; "" for an empty or relative path (the dialogs know no folder it
// is relative to) and when none on the way up exists.
std::string nearestExistingFolder(const std::string& folder);

// Records the folder of `chosenPath`, the file a dialog gave, as the state's
// DialogFolder. A cancelled dialog ("") and a name without a folder change
// nothing. A save is recorded only once its image was saved.
void rememberChosenFile(SharedState& state, const std::string& chosenPath);

// The path of `name` in `folder`, joined with '/' (none added after a folder
// that ends in a separator; `name` alone for an empty folder).
std::string pathInFolder(const std::string& folder, const std::string& name);
