/*
 * Keeps a list of modification identifiers with their levels, which tells how new the behaviour is
 * that a configuration asks for. A fresh configuration starts from the host's newest levels, and a
 * copy takes over the entries of its source. Lookups and changes go through Find, a linear search
 * in which the first entry of an identifier counts. Stream and UnStream must agree field by field,
 * since nothing in the data marks where an entry begins.
 */
#include "QRVSoftwareConfiguration.h"

#include <algorithm>
#include <limits>
#include <string>

#include "QRVMathStream.h"

namespace {

// Fixed identifiers, since stored configurations refer to them. Constant initialisation makes them usable
// from any other static initialiser.
constexpr QRVGuid sheetMetalId{0xcbd20461, 0x575e, 0x4097, {0x91, 0x75, 0x8a, 0x6e, 0xa6, 0x94, 0x75, 0x6b}};
constexpr QRVGuid holeRelimitId{0xed75d275, 0xa072, 0x4aa1, {0x83, 0xea, 0x88, 0xf4, 0x50, 0xec, 0x81, 0xc6}};
constexpr QRVGuid threadCreateNodeId{
    0x463b72ab, 0xa05a, 0x4ac4, {0xbd, 0x69, 0x68, 0x8a, 0xf8, 0xbf, 0x16, 0xf6}};

// What a fresh configuration holds. The library's own modifications are not here on purpose.
std::vector<QRVSoftwareConfiguration::Entry> NewestHostLevels() {
  // The array holds plain base objects, so the sheet metal modification is cut down to its
  // identifier and level, which is all the loop reads.
  const QRVSoftwareModification host[] = {QRVZLPSoftwareModification(), ModifHoleRelimit,
                                          ModifThreadCreateNode};
  std::vector<QRVSoftwareConfiguration::Entry> entries;
  for (const auto& modification : host) entries.push_back({modification.GetGuid(), modification.GetLevel()});
  return entries;
}

}  // namespace

// With constinit the build fails if this object ever needs code run at start-up, which would let
// another static initialiser read it too early.
constinit const QRVSoftwareModification ModifHoleRelimit(holeRelimitId, 101);
constinit const QRVSoftwareModification ModifThreadCreateNode(threadCreateNodeId, 1);

QRVZLPSoftwareModification::QRVZLPSoftwareModification()
    : QRVSoftwareModification(sheetMetalId, NewestLevel) {}

// Without a configuration the answer is -1, which differs from the 0 of a configuration that has
// no entry for this modification.
short QRVZLPSoftwareModification::GetLevel(const QRVSoftwareConfiguration* configuration) const {
  return configuration ? configuration->GetModificationLevel(*this) : -1;
}

QRVSoftwareConfiguration::QRVSoftwareConfiguration() : _entries(NewestHostLevels()) {}

QRVSoftwareConfiguration::QRVSoftwareConfiguration(const QRVSoftwareConfiguration& other)
    : QRVBaseUnknown(), _entries(other._entries) {}

// A missing entry and a stored level of 0 look the same here; the overload returning HRESULT tells
// them apart.
short QRVSoftwareConfiguration::GetModificationLevel(const QRVSoftwareModification& modification) const {
  const Entry* entry = Find(modification.GetGuid());
  return entry ? entry->level : 0;
}

HRESULT QRVSoftwareConfiguration::GetModificationLevel(const QRVGuid& id, short* level) const {
  const Entry* entry = Find(id);
  if (!entry) return E_FAIL;
  // The level may be null when only the presence matters; on E_FAIL it is left untouched.
  if (level) *level = entry->level;
  return S_OK;
}

void QRVSoftwareConfiguration::SetModificationLevel(const QRVGuid& id, short level) {
  if (Entry* entry = Find(id))
    entry->level = level;
  else
    _entries.push_back({id, level});
}

// Unlike SetModificationLevel this never lowers a level: raising to 101 turns a stored 90 into 101
// and leaves a stored 120 alone.
void QRVSoftwareConfiguration::Raise(const QRVSoftwareModification& modification) {
  if (Entry* entry = Find(modification.GetGuid()))
    entry->level = std::max(entry->level, modification.GetLevel());
  else
    _entries.push_back({modification.GetGuid(), modification.GetLevel()});
}

QRVSoftwareConfiguration::Entry* QRVSoftwareConfiguration::Find(const QRVGuid& id) {
  return const_cast<Entry*>(std::as_const(*this).Find(id));
}

const QRVSoftwareConfiguration::Entry* QRVSoftwareConfiguration::Find(const QRVGuid& id) const {
  const auto found =
      std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.id == id; });
  return found == _entries.end() ? nullptr : &*found;
}

void QRVSoftwareConfiguration::Stream(QRVMathStream& stream) const {
  stream.WriteULong(static_cast<std::uint32_t>(_entries.size()));
  for (const auto& [id, level] : _entries) {
    stream.WriteULong(id.data1);
    stream.WriteUShort(id.data2);
    stream.WriteUShort(id.data3);
    for (const std::uint8_t byte : id.data4) stream.WriteUShort(byte);
    stream.WriteShort(level);
  }
}

void QRVSoftwareConfiguration::UnStream(QRVMathStream& stream) {
  // 26 bytes, the size of one entry as Stream writes it, with each identifier byte taking two; a
  // change to the fields there must be made here too.
  constexpr std::size_t entryBytes = 4 + 2 + 2 + 8 * 2 + 2;
  std::uint32_t count = 0;
  stream.ReadCount(count, entryBytes);
  std::vector<Entry> entries(count);
  for (auto& [id, level] : entries) {
    stream.ReadULong(id.data1);
    stream.ReadUShort(id.data2);
    stream.ReadUShort(id.data3);
    // Each byte of the identifier is stored in 16 bits; a wider value names no identifier.
    for (std::uint8_t& byte : id.data4) {
      std::uint16_t wide = 0;
      stream.ReadUShort(wide);
      if (wide > std::numeric_limits<std::uint8_t>::max())
        stream.Refuse("an identifier byte of value " + std::to_string(wide));
      byte = static_cast<std::uint8_t>(wide);
    }
    stream.ReadShort(level);
  }
  // Replaced only once every entry is read, so an exception on the way leaves the old levels in
  // place.
  _entries = std::move(entries);
}
