// Lengths, areas and volumes by the kernel's integration, and extreme coordinates by its tight box of the
// body turned into a frame whose third axis is the direction.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <cmath>
#include <gp_Ax3.hxx>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopMeasures.h"

namespace {

// Serves both as the tolerance handed to the kernel's integrations and as the bound under which a
// direction counts as null.
const double RelativePrecision = 1e-9;

// The type code is tested before each cast, so the static_cast to body, cell or domain holds.
// Curves are not accepted here and end in BadArgument, which is why RunOperator deals with them
// before it calls this.
TopoDS_Shape TwinOfObject(const QRVGeometry& object) {
  if (object.IsATypeOf(QRVTypeCode::Body))
    return QRVKernelBridge::TwinOf(static_cast<const QRVBody&>(object));
  if (object.IsATypeOf(QRVTypeCode::Cell))
    return QRVKernelBridge::TwinOf(static_cast<const QRVCell&>(object));
  if (object.IsATypeOf(QRVTypeCode::Domain))
    return QRVKernelBridge::TwinOf(static_cast<const QRVDomain&>(object));
  QRV_OPERATOR_FAIL(BadArgument);
}

}  // namespace

// --- mass properties

QRVDynMassProperties3D::QRVDynMassProperties3D(QRVGeoFactory* factory, QRVTopData* topData,
                                               QRVGeometry* object)
    : QRVTopOperator(factory, topData), _object(object) {}

int QRVDynMassProperties3D::RunOperator() {
  if (!_object) QRV_OPERATOR_FAIL(NullInput);
  // A curve is measured without a twin and without looking at _measures: its length is taken over
  // its full limits, and area and volume are left as they were.
  if (_object->IsATypeOf(QRVTypeCode::Curve)) {
    const auto& curve = static_cast<const QRVCurve&>(*_object);
    _length = std::abs(QRVDynMassProperties1D(const_cast<QRVCurve*>(&curve))
                           .GetLength(curve.GetLimits().GetLow(), curve.GetLimits().GetHigh()));
    // The centre given for a curve is the point at its middle parameter, so limits 2 and 6 give
    // the point at 4.
    _centre = curve.Eval((curve.GetLimits().GetLow() + curve.GetLimits().GetHigh()) / 2);
    return 0;
  }
  const TopoDS_Shape shape = TwinOfObject(*_object);
  // A measure that is not asked for leaves its properties as constructed, with a mass of zero, so
  // its figure below comes out as 0.
  GProp_GProps lines, faces, solids;
  // The last argument makes the kernel count an edge shared by several faces once: a unit cube
  // gives 12, not 24.
  if (_measures & Length) QRV_KERNEL(BRepGProp::LinearProperties(shape, lines, true));
  if (_measures & Area) QRV_KERNEL(BRepGProp::SurfaceProperties(shape, faces, RelativePrecision));
  if (_measures & Volume) QRV_KERNEL(BRepGProp::VolumeProperties(shape, solids, RelativePrecision));
  // The kernel's mass carries a sign that follows orientation, and a reversed solid integrates to
  // a negative volume; only the size is kept.
  _length = std::abs(lines.Mass());
  _area = std::abs(faces.Mass());
  _volume = std::abs(solids.Mass());
  // The centre comes from the highest dimension that was both asked for and found non-zero. A
  // solid measured for Length and Area only therefore gets the centre of its faces, not of its
  // volume.
  const GProp_GProps& highest = _volume > 0 ? solids : _area > 0 ? faces : lines;
  _centre = FromKernel(highest.CentreOfMass());
  return 0;
}

QRVDynMassProperties3D* QRVDynCreateMassProperties3D(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVGeometry* object) {
  return new QRVDynMassProperties3D(factory, topData, object);
}

QRVDynMassProperties3D* QRVPGMDynCreateMassProperties3D(QRVGeoFactory* factory, QRVTopData* topData,
                                                        QRVGeometry* object) {
  return new QRVDynMassProperties3D(factory, topData, object);
}

// --- lengths along a curve

double QRVDynMassProperties1D::GetLength(const QRVCrvParam& from, const QRVCrvParam& to) const {
  if (!_curve) QRV_OPERATOR_FAIL(NullInput);
  // Without a kernel curve the host's curve measures itself, and the sign for a backward run is
  // put on here.
  if (!_curve->Kernel().curve) return _curve->GetLength({from, to}) * (to < from ? -1 : 1);
  GeomAdaptor_Curve adaptor(_curve->Kernel().curve);
  // The kernel is given the bounds in rising order and the sign is restored afterwards, so the
  // length from 5 to 2 is minus the length from 2 to 5.
  const double length = QRV_KERNEL(GCPnts_AbscissaPoint::Length(
      adaptor, std::min<double>(from, to), std::max<double>(from, to), RelativePrecision));
  return to < from ? -length : length;
}

// The inverse of GetLength: it walks a signed length from a parameter. On a line of unit speed, -3
// from 5 gives 2. Unlike GetLength it has no fallback and needs a kernel curve.
QRVCrvParam QRVDynMassProperties1D::GetParam(const QRVCrvParam& from, double length) const {
  if (!_curve || !_curve->Kernel().curve) QRV_OPERATOR_FAIL(NullInput);
  GeomAdaptor_Curve adaptor(_curve->Kernel().curve);
  GCPnts_AbscissaPoint abscissa(RelativePrecision, adaptor, length, from);
  if (!abscissa.IsDone()) QRV_OPERATOR_FAIL(Kernel);
  return abscissa.Parameter();
}

QRVDynMassProperties1D* QRVDynCreateMassProperties1D(QRVGeoFactory*, QRVTopData*, QRVCurve* curve) {
  return new QRVDynMassProperties1D(curve);
}

// --- extremes along a direction

QRVDirBodyExtremum::QRVDirBodyExtremum(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, int which,
                                       const QRVMathVector& direction, const QRVMathPoint& origin)
    : QRVTopOperator(factory, topData), _body(body), _which(which), _direction(direction), _origin(origin) {}

int QRVDirBodyExtremum::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  // Must precede the making of the unit direction, which a null vector cannot give.
  if (_direction.IsNull(RelativePrecision)) QRV_OPERATOR_FAIL(DegenerateDirection);
  const QRVMathDirection d(_direction);
  const gp_Ax3 frame(ToKernel(_origin), ToKernelDir(d));
  // The transformation gives coordinates in the frame, so a point's third one is its signed
  // distance from the origin along the direction. With origin (0,0,2) and direction (0,0,1), a
  // point at height 5 reads 3.
  gp_Trsf toFrame;
  toFrame.SetTransformation(frame);
  // The final true makes the kernel copy the geometry, so the body's twin is not altered.
  const TopoDS_Shape turned =
      QRV_KERNEL(BRepBuilderAPI_Transform(TwinOfObject(*_body), toFrame, true).Shape());
  Bnd_Box box;
  // The two false flags keep triangulations and shape tolerances out of the box; either could
  // shift the extreme value.
  QRV_KERNEL(BRepBndLib::AddOptimal(turned, box, false, false));
  // Reading the bounds of a void box would make the kernel throw.
  if (box.IsVoid()) QRV_OPERATOR_FAIL(NullInput);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // Any value of _which other than Maximum gives the minimum.
  _value = _which == Maximum ? z1 : z0;
  SetResult(nullptr);
  return 0;
}

QRVDirBodyExtremum* QRVCreateDirBodyExtremumCoord(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                                  int which, const QRVMathVector& direction,
                                                  const QRVMathPoint& origin) {
  return new QRVDirBodyExtremum(factory, topData, body, which, direction, origin);
}

QRVDirBodyExtremum* QRVCreateDirNewBodyExtremum(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                                int which, const QRVMathVector& direction,
                                                const QRVMathPoint& origin) {
  return new QRVDirBodyExtremum(factory, topData, body, which, direction, origin);
}
