// Software configurations: which behaviour of which release an algorithm follows.
//
// A configuration is a counted table from an identifier to a 16-bit level. Algorithms branch on the level
// a configuration holds for a modification, so that a part stored at an older level is rebuilt the way it
// was built. A fresh configuration holds the newest level of every host modification, and none of the
// library's own modifications until the library adds them: some of those switch old behaviour on.
#pragma once

#include <vector>

#include "QRVBaseUnknown.h"

class QRVMathStream;

// A modification: an identifier and the level it brings. A plain value that static initialisers build.
class QRV_EXPORT QRVSoftwareModification {
 public:
  constexpr QRVSoftwareModification(const QRVGuid& id, short level) : _id(id), _level(level) {}

  const QRVGuid& GetGuid() const { return _id; }
  short GetLevel() const { return _level; }

 private:
  QRVGuid _id;
  short _level;
};

// The sheet-metal level of the host. Every release level is this same level, so the release names are
// other names of it.
class QRV_EXPORT QRVZLPSoftwareModification : public QRVSoftwareModification {
 public:
  static constexpr short NewestLevel = 400;

  QRVZLPSoftwareModification();
  using QRVSoftwareModification::GetLevel;
  // Its level in the configuration, -1 without one.
  short GetLevel(const class QRVSoftwareConfiguration* configuration) const;
};
using QRVZLPSoftwareModificationR18 = QRVZLPSoftwareModification;
using QRVZLPSoftwareModificationR19 = QRVZLPSoftwareModification;
using QRVZLPSoftwareModificationR20 = QRVZLPSoftwareModification;
using QRVZLPSoftwareModificationR207 = QRVZLPSoftwareModification;
using QRVZLPSoftwareModificationR29 = QRVZLPSoftwareModification;
using QRVZLPSoftwareModificationR421 = QRVZLPSoftwareModification;

// The level at which an object of the geometry was completed. This host completes all of it at its
// newest level.
struct QRV_EXPORT QRVTopoDebug {
  static constexpr short NewestCompletedLevel = 700;
  static short GetCompletedLevel(const void* /*object*/) { return NewestCompletedLevel; }
};

// The host's other modifications, at their newest levels.
QRV_EXPORT extern const QRVSoftwareModification ModifHoleRelimit;
QRV_EXPORT extern const QRVSoftwareModification ModifThreadCreateNode;

class QRV_EXPORT QRVSoftwareConfiguration : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSoftwareConfiguration, QRVBaseUnknown)
 public:
  struct Entry {
    QRVGuid id;
    short level;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // A fresh configuration: the newest level of every host modification.
  QRVSoftwareConfiguration();
  // The same entries, with a reference count of its own.
  QRVSoftwareConfiguration(const QRVSoftwareConfiguration& other);

  // All three raise the entry to the modification's level, and add it when it is absent.
  void AddModification(const QRVSoftwareModification& modification) { Raise(modification); }
  void ForceModification(const QRVSoftwareModification& modification) { Raise(modification); }
  void AddInside(const QRVSoftwareModification& modification) { Raise(modification); }

  // The level held for the modification, 0 when it is absent.
  short GetModificationLevel(const QRVSoftwareModification& modification) const;
  // The level held for the identifier; fails, leaving the level as it was, when it is absent.
  HRESULT GetModificationLevel(const QRVGuid& id, short* level) const;
  // Sets the entry to exactly that level, lower ones too: for tests and for levels read from a stream.
  void SetModificationLevel(const QRVGuid& id, short level);

  // The entries in the order they were first added, as a stream writes them.
  const std::vector<Entry>& GetEntries() const { return _entries; }
  // Replaces every entry, as a stream reads them.
  void SetEntries(std::vector<Entry> entries) { _entries = std::move(entries); }

  // A count, then each identifier and its level. UnStream replaces every entry of this configuration.
  void Stream(QRVMathStream& stream) const;
  void UnStream(QRVMathStream& stream);

 private:
  void Raise(const QRVSoftwareModification& modification);
  Entry* Find(const QRVGuid& id);
  const Entry* Find(const QRVGuid& id) const;

  std::vector<Entry> _entries;
};

QRV_HANDLE(QRVSoftwareConfiguration);
