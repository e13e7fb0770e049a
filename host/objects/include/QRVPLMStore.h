// The store of files with their attributes: a directory that holds, for each stored object, a copy of
// its file and a small file of `KEY = value` lines beside it.
//
//   <root>/<type in lower case>/<identifier>/content.<extension>
//   <root>/<type in lower case>/<identifier>/attributes
//
// The root is the directory named by QRV_PLM_DIR, else a temporary directory of the process, so that
// a run never touches the user's files. Types, identifiers and extensions come from callers and are
// each one plain name; anything that could lead out of the root is refused. Type names ignore case.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QRVList.h"
#include "QRVString.h"

// Sorted by name, so that a stored file does not depend on the order in which attributes were set.
using QRVPLMAttributes = std::map<std::string, std::string, std::less<>>;

// One stored object as the store knows it. The type and the identifier say where it lies.
struct QRV_EXPORT QRVPLMEntry {
  std::string type;
  std::string identifier;
  std::string extension;
  // What it is made as when it is found again: a representation or a document.
  std::string kind;
  // The path of the file it was made from.
  std::string originalPath;
  // Who holds the lock, or empty.
  std::string lockedBy;
  // Those the caller gave, with the identifier and the version among them.
  QRVPLMAttributes attributes;
};

// The store's operations throw a QRVSystemError on a refused name or a failed read or write.
class QRV_EXPORT QRVPLMStore {
 public:
  static constexpr char identifierAttribute[] = "PLM_ExternalID";
  static constexpr char versionAttribute[] = "V_version";
  // How an empty version is written and matched.
  static constexpr char noVersion[] = "---";

  static std::filesystem::path Root();
  // Refuses a name that is empty, ".", "..", or holds a separator, a root or a control character.
  // `what` names the kind of name in the error.
  static void CheckName(std::string_view name, const char* what);
  // Refuses an attribute that would not read back as it was written, or that takes a name the store
  // keeps for itself.
  static void CheckAttribute(std::string_view name, std::string_view value);

  // Copies the file and writes the attributes, replacing an object of the same type and identifier.
  // Both writes are refused while a lock is held by anyone but the holder named.
  static void Store(const QRVPLMEntry& entry, const std::filesystem::path& source, std::string_view holder);
  // Writes the attributes and the lock of an object already stored.
  static void Write(const QRVPLMEntry& entry, std::string_view holder);
  static std::optional<QRVPLMEntry> Read(std::string_view type, std::string_view identifier);
  // The objects of one type that the test accepts, by identifier.
  static std::vector<QRVPLMEntry> Select(std::string_view type,
                                         const std::function<bool(const QRVPLMEntry&)>& accept);
  static std::filesystem::path ContentPath(const QRVPLMEntry& entry);

  // Whether a stored value answers a wanted one: equal, or both an empty version.
  static bool Matches(std::string_view name, std::string_view stored, std::string_view wanted);
  // The attributes of names and values that pair up by position; a later name replaces an earlier.
  static QRVPLMAttributes Paired(const QRVList<QRVUnicodeString>& names,
                                 const QRVList<QRVUnicodeString>& values);
};
