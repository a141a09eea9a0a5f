#pragma once
#include <string>

namespace qelserver {

// Writes the whole text to path through a temporary file in the same folder,
// flushed to disk and renamed over the old file, so a crash leaves either the
// old or the new content, never half of one.
bool writeFileAtomically(const std::string& path, const std::string& text);

// Reads a whole file; false when it cannot be opened or is larger than maxBytes.
bool readWholeFile(const std::string& path, std::string* out, std::size_t maxBytes);

// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

} // namespace qelserver
