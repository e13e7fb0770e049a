// The guide edges of a sweep, and the edges they came from. Only the guide edges are stored.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPGuideEdgesAttribute : public QRVSmCellListAttribute<QRVZLPGuideEdgesAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPGuideEdgesAttribute";

  QRVZLPGuideEdgesAttribute() = default;
  explicit QRVZLPGuideEdgesAttribute(const QRVListPtrQRVCell& guideEdges)
      : QRVSmCellListAttribute(guideEdges) {}

  // Both add the held edges to the list.
  void GetGuideEdges(QRVListPtrQRVCell& edges) const { AppendCellsTo(edges); }
  void GetAncestorEdges(QRVListPtrQRVCell& edges) const { edges.Append(_ancestors); }
  // Adds to the held ancestor edges.
  void SetAncestorEdges(const QRVListPtrQRVCell& edges) { _ancestors.Append(edges); }

  void DropDeadReferences() override;

 private:
  QRVListPtrQRVCell _ancestors;
};
