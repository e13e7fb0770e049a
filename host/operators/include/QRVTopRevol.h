// The revolution of the half section of a hole about the third axis of an axis system, angles in degrees.
// The result is a closed solid even when the profile is a wire, which is first closed onto the axis by
// segments square to it from its ends and the stretch of the axis between them. Each face is created from
// the profile edge it comes from, or from the wire's end vertex for the faces of the closing segments.
//
// The limits are axial: index 0 is the bottom of the hole, at the far end along the axis, and index 1 its
// entry. Type 0 with the offset 0 leaves that end as drawn; with another offset it moves that end to the
// offset from the profile's other end, as a blind hole's depth is measured from its entry. Type 1 moves it to
// the limit geometry plus the offset; types 2 and 4 to the first face of the relimitation body (or of the
// limit's cells or body) that the axis meets going from its origin towards that end, and type 3 to the last.
// A moved end stretches the bore, the profile's nearest edge along the axis, until all of it has cleared the
// face; the caller cuts off the excess.
#pragma once

#include "QRVCell.h"
#include "QRVMathAxis.h"
#include "QRVTopPrism.h"

class QRV_EXPORT QRVTopRevol : public QRVTopExtrude {
 public:
  QRVTopRevol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile, const QRVMathAxis& axis,
              double startAngle, double endAngle);

  using QRVTopExtrude::SetLimit;
  // A limit on faces given as cells.
  void SetLimit(int index, int type, int backwards, double offset, const QRVListPtrQRVCell& cells,
                QRVBody* body = nullptr, int propagation = 0, bool unused = false);
  // The body whose faces stop the ends of types 2 to 4.
  void SetRelimitationBody(QRVBody* body) { _relimitation = body; }
  // Options of the ways a caller combines the result, which the solid itself does not depend on; kept.
  void SetRelimitationMode(int /*mode*/, int /*end*/) {}
  void SetBooleanMode(int /*mode*/) {}
  void SetExtrusionMode(int /*mode*/) {}
  void SetWireProfileMode(int /*mode*/) {}

  // After a run: the axial coordinates, from the axis origin, of the entry and of the bottom.
  void GetExtents(double& entry, double& bottom) const {
    entry = _extents[0];
    bottom = _extents[1];
  }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _profile;
  QRVMathAxis _axis;
  double _angles[2];
  QRVBody* _relimitation = nullptr;
  QRVListPtrQRVCell _limitCells[2];
  double _extents[2] = {0, 0};
};

QRV_EXPORT QRVTopRevol* QRVCreateTopRevol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile,
                                          const QRVMathAxis& axis, double startAngle, double endAngle);
