// Replay streams of the library's own types that the sheet-metal stream does not know: trim simplify
// modes, values-cells items and lists, same-label tables and fold/unfold remove data.
//
// A missing object is written as a 0 presence flag and read back as null. What a reader returns belongs
// to the caller. A count that the bytes left cannot hold, or a record cut short, fails the read.
#pragma once

#include "QRVGeoFactory.h"
#include "QRVSmTrimByThickSimplifyMode.h"
#include "QRVSmValuesCells.h"
#include "QRVZLPInfraStream.h"

class QRVSmSameLabelCellsManager;
class QRVZLPFoldUnfoldRemoveData;

class QRV_EXPORT QRVSmStream : public QRVZLPInfraStream {
 public:
  // The factory, needed only for reading, finds cells back from their tags.
  explicit QRVSmStream(const short version, QRVGeoFactory* factory = nullptr);
  ~QRVSmStream() override;

  // A mode outside the six known ones is written and read as none.
  void StreamSimplifyMode(QRVKBWStream& stream, const QRVSmTrimByThickSimplifyMode mode) const;
  QRVSmTrimByThickSimplifyMode UnStreamSimplifyMode(QRVKBWStream& stream) const;

  void StreamValuesCells(QRVKBWStream& stream, QRVSmValuesCells* item) const;
  QRVSmValuesCells* UnStreamValuesCells(QRVKBWStream& stream) const;
  // Null items included. Reading empties the list without deleting what it held.
  void StreamValuesCellsList(QRVKBWStream& stream, const QRVListPtrQRVSmValuesCells& items) const;
  void UnStreamValuesCellsList(QRVKBWStream& stream, QRVListPtrQRVSmValuesCells& items) const;

  void StreamSameLabelCellsManager(QRVKBWStream& stream, QRVSmSameLabelCellsManager* manager) const;
  QRVSmSameLabelCellsManager* UnStreamSameLabelCellsManager(QRVKBWStream& stream) const;

  void StreamFoldUnfoldRemoveData(QRVKBWStream& stream, QRVZLPFoldUnfoldRemoveData* data) const;
  QRVZLPFoldUnfoldRemoveData* UnStreamFoldUnfoldRemoveData(QRVKBWStream& stream) const;

 private:
  QRVGeoFactory* _geoFactory;
};
