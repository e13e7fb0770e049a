// The library's dump messages: the platform's labelled texts, objects and lists of cells by their
// persistent tags, and the library's own types: face types, trim simplify modes, values-cells items and
// lists, same-label tables and fold/unfold remove data.
#pragma once

#include "QRVGeometry.h"
#include "QRVSmFaceType.h"
#include "QRVSmTrimByThickSimplifyMode.h"
#include "QRVSmValuesCells.h"
#include "QRVZLPInfraMessage.h"

class QRVSmSameLabelCellsManager;
class QRVZLPFoldUnfoldRemoveData;

class QRV_EXPORT QRVSmMessage : public QRVZLPInfraMessage {
 public:
  QRVSmMessage(const short version, const unsigned char endLine) : QRVZLPInfraMessage(version, endLine) {}
  ~QRVSmMessage() override;

  // The object's tag, or the null text for none.
  void AddKBWObject(const QRVGeometry* object, std::string_view label = {});
  // One entry per cell, labelled by its position from 1.
  template <class T>
  void AddCellList(const QRVList<T*>& cells) {
    int position = 0;
    for (const T* cell : cells) AddKBWObject(cell, std::to_string(++position));
  }
  // The labelled prefix, then the tags in parentheses, the null text for a null cell. With the flag,
  // each tag is followed by the cell's type name.
  static QRVUnicodeString DumpCellsList(const QRVListPtrQRVCell& cells, std::string_view label,
                                        unsigned char withTypes);

  void AddFaceType(const QRVSmFaceType type, const QRVUnicodeString& label);
  void AddSimplifyMode(const QRVSmTrimByThickSimplifyMode mode, const QRVUnicodeString& label);
  void AddValuesCells(QRVSmValuesCells* item, const QRVUnicodeString& label);
  void AddValuesCellsList(const QRVListPtrQRVSmValuesCells& items, const QRVUnicodeString& label);
  void AddSameLabelCellsManager(QRVSmSameLabelCellsManager* manager, const QRVUnicodeString& label);
  void AddFoldUnfoldRemoveData(QRVZLPFoldUnfoldRemoveData* data, const QRVUnicodeString& label);

 protected:
  // The value, a blank and the cells; the null text for none.
  QRVUnicodeString DumpValuesCells(QRVSmValuesCells* item) const;
};
