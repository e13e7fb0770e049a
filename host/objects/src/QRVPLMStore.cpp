#include "QRVPLMStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "QRVKeyValueFile.h"
#include "QRVProcessDirectory.h"
#include "QRVRaiseSystemError.h"

namespace {

constexpr char storeVariable[] = "QRV_PLM_DIR";
constexpr char contentStem[] = "content";
constexpr char attributesFile[] = "attributes";

// What the store writes of an entry besides the caller's attributes, and under which keys. A caller's
// attribute of one of these names would be read back as the store's own, so it is refused.
struct OwnField {
  const char* key;
  std::string QRVPLMEntry::* field;
};
constexpr OwnField ownFields[] = {{"PLM_Type", &QRVPLMEntry::type},
                                  {"PLM_Extension", &QRVPLMEntry::extension},
                                  {"PLM_Kind", &QRVPLMEntry::kind},
                                  {"PLM_OriginalPath", &QRVPLMEntry::originalPath},
                                  {"PLM_LockedBy", &QRVPLMEntry::lockedBy}};

const OwnField* OwnFieldOf(std::string_view key) {
  const auto found =
      std::ranges::find(ownFields, key, [](const OwnField& own) { return std::string_view(own.key); });
  return found == std::end(ownFields) ? nullptr : found;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

bool IsControl(char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }

std::filesystem::path EntryDirectory(std::string_view type, std::string_view identifier) {
  QRVPLMStore::CheckName(type, "type");
  QRVPLMStore::CheckName(identifier, "identifier");
  return QRVPLMStore::Root() / Lowered(type) / std::string(identifier);
}

// A stored line is `KEY = value` and its reader trims blanks, so a key may hold neither '=' nor a
// line break, and neither may begin or end with a blank.
void CheckStorable(std::string_view text, bool isKey) {
  const bool breaks = std::ranges::any_of(text, IsControl) || (isKey && text.find('=') != text.npos) ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (breaks || (isKey && text.empty())) QRVRaiseSystemError("QRVSystemError_ERR_0205", {text}, QRV_HERE);
}

// Checks everything before the first byte is written, so that a refused entry leaves no trace.
void CheckEntry(const QRVPLMEntry& entry) {
  for (const auto& own : ownFields) CheckStorable(entry.*own.field, false);
  for (const auto& [key, value] : entry.attributes) QRVPLMStore::CheckAttribute(key, value);
}

void WriteAttributesFile(const QRVPLMEntry& entry, const std::filesystem::path& file) {
  std::ofstream out(file);
  for (const auto& [key, field] : ownFields) out << key << " = " << entry.*field << '\n';
  for (const auto& [key, value] : entry.attributes) out << key << " = " << value << '\n';
  out.close();
  if (!out) QRVRaiseSystemError("QRVSystemError_ERR_0202", {file.string(), "the attributes"}, QRV_HERE);
}

std::optional<QRVPLMEntry> ReadAttributesFile(const std::filesystem::path& directory) {
  const auto file = directory / attributesFile;
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(file, unreadable)) return std::nullopt;
  QRVPLMEntry entry;
  entry.identifier = directory.filename().string();
  for (auto& [key, value] : QRVReadKeyValueFile(file)) {
    if (const OwnField* own = OwnFieldOf(key))
      entry.*own->field = std::move(value);
    else
      entry.attributes.insert_or_assign(std::move(key), std::move(value));
  }
  return entry;
}

// A lock forbids every write but its holder's.
void CheckNotLockedByOther(const QRVPLMEntry& entry, std::string_view holder) {
  const auto stored = QRVPLMStore::Read(entry.type, entry.identifier);
  if (stored && !stored->lockedBy.empty() && stored->lockedBy != holder)
    QRVRaiseSystemError("QRVSystemError_ERR_0203", {entry.identifier, entry.type}, QRV_HERE);
}

}  // namespace

std::filesystem::path QRVPLMStore::Root() { return QRVWorkDirectory(storeVariable, "plm"); }

void QRVPLMStore::CheckName(std::string_view name, const char* what) {
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find_first_of("/\\") == std::string_view::npos &&
                     std::ranges::none_of(name, IsControl);
  if (!plain) QRVRaiseSystemError("QRVSystemError_ERR_0200", {name, what}, QRV_HERE);
}

void QRVPLMStore::CheckAttribute(std::string_view name, std::string_view value) {
  CheckStorable(name, true);
  CheckStorable(value, false);
  if (OwnFieldOf(name)) QRVRaiseSystemError("QRVSystemError_ERR_0204", {name}, QRV_HERE);
}

void QRVPLMStore::Store(const QRVPLMEntry& entry, const std::filesystem::path& source,
                        std::string_view holder) {
  if (!entry.extension.empty()) CheckName(entry.extension, "extension");
  const auto directory = EntryDirectory(entry.type, entry.identifier);
  if (!std::filesystem::is_regular_file(source))
    QRVRaiseSystemError("QRVSystemError_ERR_0201", {source.string()}, QRV_HERE);
  CheckEntry(entry);
  CheckNotLockedByOther(entry, holder);

  std::error_code failed;
  std::filesystem::create_directories(directory, failed);
  const auto content = ContentPath(entry);
  if (const auto old = Read(entry.type, entry.identifier); old && ContentPath(*old) != content)
    std::filesystem::remove(ContentPath(*old), failed);
  // Storing an object again from its own copy leaves the copy as it is.
  std::error_code absent;
  if (!failed && !std::filesystem::equivalent(source, content, absent))
    std::filesystem::copy_file(source, content, std::filesystem::copy_options::overwrite_existing, failed);
  if (failed) QRVRaiseSystemError("QRVSystemError_ERR_0202", {source.string(), failed.message()}, QRV_HERE);
  WriteAttributesFile(entry, directory / attributesFile);
}

void QRVPLMStore::Write(const QRVPLMEntry& entry, std::string_view holder) {
  const auto directory = EntryDirectory(entry.type, entry.identifier);
  std::error_code unreadable;
  if (!std::filesystem::is_directory(directory, unreadable))
    QRVRaiseSystemError("QRVSystemError_ERR_0208", {entry.identifier, entry.type}, QRV_HERE);
  CheckEntry(entry);
  CheckNotLockedByOther(entry, holder);
  WriteAttributesFile(entry, directory / attributesFile);
}

std::optional<QRVPLMEntry> QRVPLMStore::Read(std::string_view type, std::string_view identifier) {
  return ReadAttributesFile(EntryDirectory(type, identifier));
}

std::vector<QRVPLMEntry> QRVPLMStore::Select(std::string_view type,
                                             const std::function<bool(const QRVPLMEntry&)>& accept) {
  CheckName(type, "type");
  std::vector<QRVPLMEntry> selected;
  std::error_code absent;
  for (const auto& item : std::filesystem::directory_iterator(Root() / Lowered(type), absent))
    if (auto entry = ReadAttributesFile(item.path()); entry && accept(*entry))
      selected.push_back(std::move(*entry));
  // The directory's order is the file system's; callers get the same answer everywhere.
  std::ranges::sort(selected, {}, &QRVPLMEntry::identifier);
  return selected;
}

std::filesystem::path QRVPLMStore::ContentPath(const QRVPLMEntry& entry) {
  std::string name = contentStem;
  if (!entry.extension.empty()) name += "." + entry.extension;
  return EntryDirectory(entry.type, entry.identifier) / name;
}

bool QRVPLMStore::Matches(std::string_view name, std::string_view stored, std::string_view wanted) {
  if (name != versionAttribute) return stored == wanted;
  const auto normal = [](std::string_view version) { return version.empty() ? noVersion : version; };
  return normal(stored) == normal(wanted);
}

QRVPLMAttributes QRVPLMStore::Paired(const QRVList<QRVUnicodeString>& names,
                                     const QRVList<QRVUnicodeString>& values) {
  if (names.Size() != values.Size())
    QRVRaiseSystemError("QRVSystemError_ERR_0206",
                        {std::to_string(names.Size()), std::to_string(values.Size())}, QRV_HERE);
  QRVPLMAttributes paired;
  for (int position = 1; position <= names.Size(); ++position)
    paired.insert_or_assign(names[position].Std(), values[position].Std());
  return paired;
}
