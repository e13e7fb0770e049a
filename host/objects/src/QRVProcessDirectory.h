// The temporary directory of this process for one purpose, such as "settings". It is removed when
// the process ends, so that a run never touches the user's own files.
#pragma once

#include <filesystem>
#include <string_view>

// The same path on every call for one purpose; the caller creates the directory when it writes.
const std::filesystem::path& QRVProcessDirectory(std::string_view purpose);
// The directory named by the environment variable when it is set and not empty, else the process's
// own directory for that purpose. The environment is read at every call.
std::filesystem::path QRVWorkDirectory(const char* variable, std::string_view purpose);
