// Streams cells and objects by persistent tag for code that writes outside the operator base: a list of
// cells is a long count and a long tag for each, 0 for a null entry; one object is its tag; a list of
// doubles is a long count and the doubles.
#pragma once

#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"

class QRV_EXPORT QRVSmStreamTools {
 public:
  // The factory of the body whose cells are streamed; null for a tool that only writes.
  explicit QRVSmStreamTools(const QRVGeoFactory_var& factory);
  ~QRVSmStreamTools();

  void StreamCellsList(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) const;
  // Appends the cells found; tag 0 gives no entry, a tag that names no cell a null one. Without factory
  // nothing is appended.
  void UnStreamCellsList(QRVKBWStream& stream, QRVListPtrQRVCell& cells) const;
  void StreamTag(QRVKBWStream& stream, const QRVGeometry_var& object) const;
  // Tag 0 leaves the output as it was.
  void UnStreamByTag(QRVKBWStream& stream, QRVGeometry_var& object) const;
  void StreamDoublesList(QRVKBWStream& stream, const QRVRawColldouble& values) const;
  // Appends the doubles read.
  void UnStreamDoublesList(QRVKBWStream& stream, QRVRawColldouble& values) const;

 private:
  QRVGeoFactory_var _factory;
};
