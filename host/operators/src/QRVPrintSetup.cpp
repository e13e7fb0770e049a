// The layout engine: the part's outline is read from the kernel twins of its bodies, handed to the
// true-shape placer (QRVNestEngine) in nanometres, and the placer's copies come back as placements of the
// part into the sheet box.
#include "QRVPrintSetup.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <optional>

#include "QRVKernelBridge.h"
#include "QRVNestEngine.h"
#include "QRVTolerance.h"

void QRVPrintSetupOrientationConstraint::SetRotationList(const QRVMath3x3Matrix& frame,
                                                         const std::vector<double>* rotations,
                                                         int upsideDown) {
  _frame = frame;
  _hasList = rotations != nullptr;
  _rotations = rotations ? *rotations : std::vector<double>();
  _upsideDown = upsideDown != 0;
}

namespace {

using qrv_nest::Placement;
using qrv_nest::Point;

std::int64_t ToUnits(double length) { return std::llround(length * qrv_nest::UnitsPerMillimetre); }
double FromUnits(std::int64_t units) { return double(units) / qrv_nest::UnitsPerMillimetre; }

// The part as the placer sees it: one outline in the plane z = 0 and the part's extent along z.
struct Outline {
  std::vector<Point> points;
  double zMin = 0, zMax = 0;
};

Bnd_Box BoxOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, false, false);
  return box;
}

// The points of a wire in its order, every edge polygonised within the deflection.
void AddWirePoints(const TopoDS_Wire& wire, const TopoDS_Face& face, double deflection,
                   std::vector<Point>& points) {
  for (BRepTools_WireExplorer explorer(wire, face); explorer.More(); explorer.Next()) {
    const TopoDS_Edge& edge = explorer.Current();
    BRepAdaptor_Curve curve(edge);
    GCPnts_TangentialDeflection sampler(curve, 0.1, deflection);
    std::vector<Point> samples;
    for (int i = 1; i <= sampler.NbPoints(); ++i) {
      const gp_Pnt p = sampler.Value(i);
      samples.push_back({ToUnits(p.X()), ToUnits(p.Y())});
    }
    if (edge.Orientation() == TopAbs_REVERSED) std::reverse(samples.begin(), samples.end());
    for (const Point& p : samples)
      if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
  }
  while (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
    points.pop_back();
}

// The outer boundary of the largest face on the part's top plane, parallel to z = 0. A part of several
// lumps, or whose top is not one planar face, is taken as the convex hull of all its boundaries, so that
// copies never overlap.
bool OutlineOf(const QRVListPtrQRVBody& bodies, double resolution, Outline& outline) {
  Bnd_Box whole;
  std::vector<TopoDS_Shape> shapes;
  for (const QRVBody* body : bodies) {
    if (!body) continue;
    const TopoDS_Shape shape = QRVKernelBridge::TwinOf(*body);
    if (shape.IsNull()) continue;
    shapes.push_back(shape);
    whole.Add(BoxOf(shape));
  }
  if (shapes.empty() || whole.IsVoid()) return false;
  double xMin, yMin, zMin, xMax, yMax, zMax;
  whole.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  outline.zMin = zMin;
  outline.zMax = zMax;

  const double deflection = resolution / 2;
  std::vector<std::vector<Point>> tops;
  std::vector<Point> all;
  int faces = 0;
  for (const TopoDS_Shape& shape : shapes)
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
      const TopoDS_Face& face = TopoDS::Face(explorer.Current());
      ++faces;
      std::vector<Point> points;
      AddWirePoints(BRepTools::OuterWire(face), face, deflection, points);
      all.insert(all.end(), points.begin(), points.end());
      BRepAdaptor_Surface surface(face, false);
      if (surface.GetType() != GeomAbs_Plane) continue;
      if (std::abs(surface.Plane().Axis().Direction().Z()) < 1 - 1e-9) continue;
      double fx0, fy0, fz0, fx1, fy1, fz1;
      BoxOf(face).Get(fx0, fy0, fz0, fx1, fy1, fz1);
      if (std::abs(fz1 - zMax) > resolution || std::abs(fz0 - zMax) > resolution) continue;
      tops.push_back(std::move(points));
    }
  if (faces == 0 || all.size() < 3) return false;
  if (tops.size() == 1 && tops.front().size() >= 3) {
    outline.points = std::move(tops.front());
    return true;
  }
  outline.points = qrv_nest::ConvexHull(std::move(all));
  return outline.points.size() >= 3;
}

// A rotation by the angle about z, then a move by (x, y) and along z.
QRVMathTransformation PlacementTransformation(const Placement& placement, double z) {
  const double c = std::cos(placement.rotation), s = std::sin(placement.rotation);
  const QRVMath3x3Matrix rotation(QRVMathVector(c, s, 0), QRVMathVector(-s, c, 0), QRVMathVector(0, 0, 1));
  return {rotation, QRVMathVector(FromUnits(placement.x), FromUnits(placement.y), z)};
}

// A half turn about the x axis: the part turned over.
const QRVMathTransformation HalfTurnAboutX(QRVMath3x3Matrix(QRVMathVector(1, 0, 0), QRVMathVector(0, -1, 0),
                                                            QRVMathVector(0, 0, -1)),
                                           QRVMathVector(0, 0, 0));

class QRVPrintSetup final : public QRVIPGMPrintSetup {
 public:
  explicit QRVPrintSetup(QRVGeoFactory* factory) : _factory(factory) {}

  void SetParts(const QRVListPtrQRVBody& bodies, int, int,
                const QRVPrintSetupOrientationConstraint* constraint) override {
    _bodies = bodies;
    _constraint = constraint ? *constraint : QRVPrintSetupOrientationConstraint();
    _outline.reset();
  }
  void SetSheetBox(const QRVMathBox& box) override { _box = box; }
  void SetMinimalGap(double gap) override { _gap = gap; }
  void SetMode(int) override {}
  void Initialize() override {
    _placements.clear();
    _inside.clear();
    _groups.clear();
    _count = 0;
  }
  void SetNumberOfPartsInsidePattern(int count) override { _groupSize = count; }
  void SetCriterion(short criterion) override {
    _criterion = criterion >= 1 && criterion <= 3 ? criterion : 1;
  }

  HRESULT Run() override;

  void GetPlacements(std::vector<QRVMathTransformation>& placements) const override {
    placements = _placements;
  }
  void GetPatternPlacements(std::vector<QRVMathTransformation>& inside,
                            std::vector<QRVMathTransformation>& groups) const override {
    inside = _inside;
    groups = _groups;
  }
  int GetNumberOfPlacedParts() const override { return _count; }

 private:
  // Lays out copies of the outline, turned over or not; the better of the two when turning over is
  // allowed, the upright one on ties.
  qrv_nest::Status Lay(const std::vector<Point>& points, int limit, std::vector<Placement>& placements,
                       bool& turned) const;

  QRVGeoFactory* _factory;
  QRVListPtrQRVBody _bodies;
  // The outline of the bodies, read on the first run that needs it.
  std::optional<Outline> _outline;
  QRVPrintSetupOrientationConstraint _constraint;
  QRVMathBox _box;
  double _gap = 0;
  int _groupSize = 0;
  int _criterion = 1;
  std::vector<QRVMathTransformation> _placements, _inside, _groups;
  int _count = 0;
};

qrv_nest::Status QRVPrintSetup::Lay(const std::vector<Point>& points, int limit,
                                    std::vector<Placement>& placements, bool& turned) const {
  const double resolution = _factory->GetTolerance().GetResolution(QRVTolerance::Length);
  qrv_nest::Request request;
  request.outline = points;
  request.allowance = ToUnits(resolution / 2);
  request.halfGap = ToUnits(std::max(_gap, 0.0) / 2);
  request.tolerance = ToUnits(resolution);
  request.minX = ToUnits(_box.GetLow().GetX());
  request.minY = ToUnits(_box.GetLow().GetY());
  request.maxX = ToUnits(_box.GetHigh().GetX());
  request.maxY = ToUnits(_box.GetHigh().GetY());
  // The quarter turns stand for any turn; a list allows no turn and the turns it holds.
  if (_constraint.HasRotationList()) {
    request.rotations.push_back(0);
    for (double angle : _constraint.GetRotations())
      if (std::abs(std::remainder(angle, 2 * QRVPI)) > 1e-12) request.rotations.push_back(angle);
  } else {
    request.rotations = {0, QRVPI / 2, QRVPI, 3 * QRVPI / 2};
  }
  request.configuration = _criterion;
  request.limit = limit;
  turned = false;
  const qrv_nest::Status status = qrv_nest::Nest(request, placements);
  if (status != qrv_nest::Status::Done || !_constraint.AllowsUpsideDown()) return status;
  // Turned over about x, the outline is mirrored in y.
  qrv_nest::Request mirrored = request;
  for (Point& p : mirrored.outline) p.y = -p.y;
  std::vector<Placement> other;
  const qrv_nest::Status otherStatus = qrv_nest::Nest(mirrored, other);
  if (otherStatus != qrv_nest::Status::Done) return otherStatus;
  if (other.size() > placements.size()) placements = std::move(other), turned = true;
  return status;
}

HRESULT QRVPrintSetup::Run() {
  Initialize();
  if (!_factory || _box.IsEmpty() || _box.GetHigh().GetX() <= _box.GetLow().GetX() ||
      _box.GetHigh().GetY() <= _box.GetLow().GetY())
    return E_INVALIDARG;
  if (!_outline) {
    Outline read;
    if (!OutlineOf(_bodies, _factory->GetTolerance().GetResolution(QRVTolerance::Length), read))
      return E_INVALIDARG;
    _outline = std::move(read);
  }
  const Outline& outline = *_outline;

  // The part goes onto the box's bottom: upright its top comes to the bottom's plane from below, turned
  // over its top lies on it.
  const double floor = _box.GetLow().GetZ();
  const auto place = [&](const Placement& placement, bool turned) {
    if (turned) return PlacementTransformation(placement, floor + outline.zMax) * HalfTurnAboutX;
    return PlacementTransformation(placement, floor - outline.zMin);
  };

  constexpr int Unlimited = 1000000;
  std::vector<Placement> placements;
  bool turned = false;
  if (_groupSize <= 1) {
    const qrv_nest::Status status = Lay(outline.points, Unlimited, placements, turned);
    if (status == qrv_nest::Status::BadInput) return E_INVALIDARG;
    if (status != qrv_nest::Status::Done) return E_FAIL;
    for (const Placement& placement : placements) _placements.push_back(place(placement, turned));
    _count = int(_placements.size());
    return S_OK;
  }

  // Groups: the group of copies first, then copies of the group's convex hull.
  qrv_nest::Status status = Lay(outline.points, _groupSize, placements, turned);
  if (status == qrv_nest::Status::BadInput) return E_INVALIDARG;
  if (status != qrv_nest::Status::Done) return E_FAIL;
  if (placements.empty()) return S_OK;
  std::vector<Point> group;
  for (const Placement& placement : placements) {
    const double c = std::cos(placement.rotation), s = std::sin(placement.rotation);
    for (Point p : outline.points) {
      if (turned) p.y = -p.y;
      group.push_back({std::llround(c * double(p.x) - s * double(p.y)) + placement.x,
                       std::llround(s * double(p.x) + c * double(p.y)) + placement.y});
    }
    _inside.push_back(place(placement, turned));
  }
  // The group is moved as a whole: about z only, and in the plane.
  const std::vector<Point> hull = qrv_nest::ConvexHull(std::move(group));
  std::vector<Placement> groups;
  {
    QRVPrintSetup copy(*this);
    copy._constraint.SetRotationList(
        _constraint.GetFrame(), _constraint.HasRotationList() ? &_constraint.GetRotations() : nullptr, 0);
    bool unused = false;
    status = copy.Lay(hull, Unlimited, groups, unused);
  }
  if (status == qrv_nest::Status::BadInput) return E_INVALIDARG;
  if (status != qrv_nest::Status::Done) return E_FAIL;
  for (const Placement& placement : groups) _groups.push_back(PlacementTransformation(placement, 0));
  _count = int(_inside.size() * _groups.size());
  return S_OK;
}

}  // namespace

QRVIPGMPrintSetup* QRVPGMCreatePrintSetup(QRVGeoFactory* factory, QRVSoftwareConfiguration*) {
  return factory ? new QRVPrintSetup(factory) : nullptr;
}
