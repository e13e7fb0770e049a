// The persistent cell attributes that keep what a fold or unfold hands to the flat-view build and to the
// later features: the disconnect faces where the flat pattern is cut apart, and the foreign map records of
// the elements that ride along. Both are sheet-metal attributes saved with the part; an attribute owns its
// records, and its list never holds an empty entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QRVKBWStream.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"
#include "QRVSmAttributeClass.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"

// What the two attributes share: a list of owned records of one type, copied in and out, written as a
// count and the records. The smallest stored record is `MinimumRecordBytes` long, which bounds the count
// that the data left can hold.
template <class Self, class Record, std::size_t MinimumRecordBytes>
class QRVSmFoldUnfoldRecordsAttribute : public QRVZLPAttributeClass<Self> {
 public:
  using Records = QRVList<Record*>;

  QRVSmFoldUnfoldRecordsAttribute() = default;
  QRVSmFoldUnfoldRecordsAttribute(const QRVSmFoldUnfoldRecordsAttribute&) = delete;
  QRVSmFoldUnfoldRecordsAttribute& operator=(const QRVSmFoldUnfoldRecordsAttribute&) = delete;
  ~QRVSmFoldUnfoldRecordsAttribute() override { DeleteRecords(); }

  // Replaces the held records by a copy of each non-empty given one, in order; the caller keeps its own.
  void SetRecords(const Records& records) {
    // The given list may be the attribute's own output: copy first, then let the old records go.
    Records copies;
    for (const Record* record : records)
      if (record) copies.Append(new Record(*record));
    DeleteRecords();
    _records = copies;
  }
  // Empties the output without deleting what it held, then appends a new copy of each record, which the
  // caller owns.
  void GetRecords(Records& records) const {
    records.RemoveAll();
    for (const Record* record : _records) records.Append(new Record(*record));
  }
  int GetRecordCount() const { return _records.Size(); }

  HRESULT Stream(QRVKBWStream& stream) const override {
    const HRESULT code = QRVZLPAttribute::Stream(stream);
    if (FAILED(code)) return code;
    stream.WriteULong(static_cast<std::uint32_t>(_records.Size()), "");
    for (const Record* record : _records)
      if (record) record->Stream(stream);
    return S_OK;
  }
  // The records read are appended to those already held. Their cells are found through the stream's
  // container, the factory of the geometry being read.
  HRESULT UnStream(QRVKBWStream& stream) override {
    const HRESULT code = QRVZLPAttribute::UnStream(stream);
    if (FAILED(code)) return code;
    std::uint32_t count = 0;
    stream.ReadCount(count, MinimumRecordBytes, "");
    for (std::uint32_t i = 0; i < count; ++i) {
      auto* record = new Record;
      _records.Append(record);  // held before it is read, so that a failed read leaks nothing
      record->UnStream(stream);
    }
    return S_OK;
  }

 private:
  void DeleteRecords() {
    for (Record* record : _records) delete record;
    _records.RemoveAll();
  }

  Records _records;
};

// A disconnect record holds seven counts, an offset and a fold type besides its configuration.
inline constexpr std::size_t QRVSmDisconnectRecordBytes =
    7 * sizeof(std::uint32_t) + sizeof(double) + sizeof(std::int16_t);
// A foreign map record holds three counts, two tags, a length and a count besides its configuration.
inline constexpr std::size_t QRVSmMapForeignRecordBytes = 6 * sizeof(std::uint32_t) + sizeof(double);

class QRV_EXPORT QRVSmFoldUnfoldDisconnectAttribute
    : public QRVSmFoldUnfoldRecordsAttribute<QRVSmFoldUnfoldDisconnectAttribute,
                                             QRVSmFoldUnfoldDisconnectFace, QRVSmDisconnectRecordBytes> {
 public:
  static constexpr const char* TypeName = "QRVSmFoldUnfoldDisconnectAttribute";

  QRVSmFoldUnfoldDisconnectAttribute() = default;
  ~QRVSmFoldUnfoldDisconnectAttribute() override;

  void SetDisconnectFaces(const QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) { SetRecords(faces); }
  void GetDisconnectFaces(QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const { GetRecords(faces); }
};

class QRV_EXPORT QRVSmFoldUnfoldMapForeignAttribute
    : public QRVSmFoldUnfoldRecordsAttribute<QRVSmFoldUnfoldMapForeignAttribute, QRVSmFoldUnfoldMapForeign,
                                             QRVSmMapForeignRecordBytes> {
 public:
  static constexpr const char* TypeName = "QRVSmFoldUnfoldMapForeignAttribute";

  QRVSmFoldUnfoldMapForeignAttribute() = default;
  ~QRVSmFoldUnfoldMapForeignAttribute() override;

  void SetMapForeigns(const QRVListPtrQRVSmFoldUnfoldMapForeign& records) { SetRecords(records); }
  void GetMapForeigns(QRVListPtrQRVSmFoldUnfoldMapForeign& records) const { GetRecords(records); }
};
