// Where the host finds the files it ships: message catalogues, shipped settings, standards.
//
// The directories in the environment variable QRV_RESOURCES, separated by ':', come first, in their
// order; then the directory the host was built with. A test puts its own data in front that way.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "QRVTypes.h"

// The directories searched, read from the environment at every call.
QRV_EXPORT std::vector<std::filesystem::path> QRVResourceDirectories();

// The first existing file of that path relative to a resource directory, such as
// "messages/QRVSystemError.msg"; empty when none exists.
QRV_EXPORT std::filesystem::path QRVFindResource(std::string_view relativePath);
