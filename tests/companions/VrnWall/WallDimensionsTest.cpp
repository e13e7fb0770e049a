// The wall of the plate 100 x 50 x 2 given a thickness or a profile size it cannot bear: an update error on
// the wall, or a sound sheet of the size given; the good value builds the plate again.
#include <gtest/gtest.h>

#include <cmath>

#include "OddDimensions.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"

namespace {

// The corner points of the profile with the coordinate (0 along H, 1 along V) at the value.
QRVList<QRVI2DElement_var> CornersAt(const SheetPart& part, int coordinate, double value) {
  QRVList<QRVI2DElement_var> corners;
  for (const QRVI2DElement_var& element : part.Profile()->GetElements())
    if (element->GetKind() == QRV2DKind::Point) {
      const QRVMathPoint2D at = element->GetStartPoint();
      if ((coordinate ? at.GetY() : at.GetX()) == value) corners.Append(element);
    }
  return corners;
}

// Moves the corners to the value of their coordinate, as dragging one side of the rectangle does.
HRESULT MoveSide(SheetPart& part, const QRVList<QRVI2DElement_var>& corners, int coordinate, double value) {
  part.Profile()->OpenEdition();
  for (const QRVI2DElement_var& corner : corners) {
    const QRVMathPoint2D at = corner->GetStartPoint();
    corner->SetPointData(coordinate ? QRVMathPoint2D(at.GetX(), value) : QRVMathPoint2D(value, at.GetY()));
  }
  part.Profile()->CloseEdition();
  part.Wall()->SetUpToDate(0);
  return S_OK;
}

Volumes PlateVolumes(double length, double width, double t) {
  const double volume = std::fabs(length * width) * t;
  return {volume, volume};
}

}  // namespace

TEST(WallDimensions, AThicknessOrProfileSizeItCannotBearIsAnUpdateErrorOnTheWall) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVList<QRVI2DElement_var> far = CornersAt(part, 0, 100), top = CornersAt(part, 1, 50);
  ASSERT_EQ(far.Size(), 2);
  ASSERT_EQ(top.Size(), 2);
  const OddDimension dimensions[] = {
      {"thickness", 2,
       [&](double t) { return QRVISmParameter_var(part.Host().Part().Get())->SetThickness(t); },
       [](double t) { return PlateVolumes(100, 50, t); }, part.Wall()},
      {"profile length", 100, [&](double length) { return MoveSide(part, far, 0, length); },
       [](double length) { return PlateVolumes(length, 50, 2); }, part.Wall()},
      {"profile width", 50, [&](double width) { return MoveSide(part, top, 1, width); },
       [](double width) { return PlateVolumes(100, width, 2); }, part.Wall()},
  };
  for (const OddDimension& dimension : dimensions) ExpectOddValuesHandled(part, dimension);
}
