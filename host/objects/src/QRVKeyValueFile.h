// Text files of `KEY = value` lines, as the host's resources are written. Blank lines, lines that begin
// with '#' and lines without '=' are skipped; key and value are trimmed of blanks.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using QRVKeyValueLines = std::vector<std::pair<std::string, std::string>>;

// The lines in the order of the file; nothing when it cannot be read.
QRVKeyValueLines QRVReadKeyValueFile(const std::filesystem::path& file);
