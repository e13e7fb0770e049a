// The flat shell of a layout. Each face is carried onto a plane of its own in the layout's frame by its
// development: its p-curves through the affine change where the development is one (planes and
// cylinders), lines and circles of space to the lines and arcs they become where the development keeps
// them so (rulings and parallels of a cone), and every other curve by mapped samples. The images of a
// shared edge or vertex are joined where they coincide, which the layout has made them do except along
// the opened edges.
#include <GCE2d_MakeArcOfCircle.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <gp_Pln.hxx>
#include <limits>

#include "QRVCurve.h"
#include "QRVDevelopedPlane.h"
#include "QRVDomain.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapBends.h"
#include "QRVMapDevelop.h"
#include "QRVMapImages.h"
#include "QRVMapPlaneCurves.h"
#include "QRVShellUnfoldSteps.h"
#include "QRVVertex.h"

namespace {
// An exact image must agree with the mapped points within this, or the image is sampled.
constexpr double kCheck = 1e-7;
// Fractions of a range at which an exact image is checked. A line's image is built from 0 and 1
// and an arc's from 0, 0.5 and 1, so the points between are the ones that can tell a wrong image.
constexpr double kChecks[] = {0.0, 0.25, 0.5, 0.75, 1.0};

// A basis curve keeps the parameter of its trimmed curve, so a range held beside the curve stays
// valid once the trim is gone.
Handle(Geom_Curve) Untrimmed(Handle(Geom_Curve) curve) {
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}

Handle(Geom2d_Curve) Untrimmed(Handle(Geom2d_Curve) curve) {
  while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}

// Carries one face onto its own plane. An exact image is proposed first, then tested against the
// development itself; an empty answer from MapCurve means that no exact image was found. The
// face's development must not be null, since the methods use it unchecked.
class UnfoldCarrier final : public QRVMapCarrier {
 public:
  UnfoldCarrier(const QRVShellUnfoldFace& face, QRVDevelopedPlane& plane, const gp_Ax3& frame)
      : _face(face), _plane(plane), _frame(frame) {}

  // A point off the surface keeps its signed height along the shell's normal: one 0.002 above its
  // foot lands 0.002 above the flat plane. The sign holds because the development takes the
  // shell's normal to the plane's normal.
  QRVMathPoint Map(const QRVMathPoint& point) const override {
    const QRVSurface& surface = *_face.face->GetSurface();
    QRVSurParam foot = surface.GetParam(point);
    // The foot may come back a whole turn away from the face's bounds, which would put the flat
    // point far from the others. With a period of 2π and bounds of 5 to 7, the middle is 6 and a
    // foot at 0.2 becomes about 6.48.
    if (surface.IsUClosed()) foot = {QRVNearestTurn(foot.GetParamU(), MiddleU()), foot.GetParamV()};
    const QRVMathVector normal = _face.orientation * QRVMathVector(_face.face->GetOwnNormal(foot));
    const double height = (point - surface.EvalPoint(foot)) * normal;
    const gp_Pnt2d flat = _face.development->Flat(foot.GetParamU(), foot.GetParamV());
    return FromKernel(Lift(flat)) + height * FromKernel(_frame.Direction());
  }

  std::optional<QRVMapCurveImage> MapCurve(QRVGeoFactory& factory, const QRVCurve& curve,
                                           const QRVCrvLimits& range, const QRVMapSurfaceImage* context,
                                           const QRVPCurve* onFace) const override {
    try {
      Handle(Geom2d_Curve) image;
      QRVCrvLimits imageRange;
      // The affine map is written in the (u, v) of the face's surface, so it applies only to a
      // p-curve on that same surface; otherwise the curve of space is tried as a line or circle.
      if (_face.development->IsAffine() && onFace && onFace->GetSurface() == _face.face->GetSurface()) {
        const QRVMapAffine uv = QRVMapAffine::Of(_face.development->Affine(_face.bounds));
        const Handle(Geom2d_Curve) source = Untrimmed(onFace->Kernel().curve2d);
        const QRVScaledCurve2d changed = QRVChangeParameters(
            source, QRVAffine2d(uv.a, uv.b, uv.c, uv.d, uv.tu, uv.tv), range.GetLow(), range.GetHigh());
        image = changed.curve;
        // The change of parameters may also rescale the curve's own parameter, so the range must
        // follow it: with scale 5 and shift 0, the range 0 to 1 becomes 0 to 5.
        imageRange = {changed.scale * range.GetLow() + changed.shift,
                      changed.scale * range.GetHigh() + changed.shift};
      } else if (!FlatOfLineOrCircle(curve, range, image, imageRange)) {
        return std::nullopt;
      }
      // Both ways of making the image pass through this check, so a wrong guess from either gives
      // no image rather than a false one.
      if (image.IsNull() || !Agrees(curve, range, image, imageRange)) return std::nullopt;
      // The lifted curve keeps the parameter of the flat one, so a single range serves the curve
      // in space and the p-curve below.
      const Handle(Geom_Curve) image3d = Untrimmed(GeomAPI::To3d(image, gp_Pln(_frame)));
      QRVMapCurveImage result{QRVKernelBridge::Wrap(factory, image3d, imageRange), imageRange, false,
                              nullptr};
      // The plane stands on the same frame as the flat points, so its (u, v) are their (x, y) and
      // the flat curve is already the p-curve. For another surface the p-curve stays null.
      if (context && context->surface == &_plane) {
        auto kernel = std::make_unique<QRVKernelCurve>();
        kernel->curve2d = image;
        result.pcurve = factory.Make<QRVPCurve>(std::move(kernel), imageRange, _plane);
      }
      return result;
    } catch (const Standard_Failure&) {
      // A failure raised by the kernel while building the image counts as having no exact image;
      // it does not end the unfolding.
      return std::nullopt;
    }
  }

  std::optional<QRVMapSurfaceImage> MapSurface(QRVGeoFactory&, const QRVFace& face) const override {
    if (&face != _face.face) return std::nullopt;
    return QRVMapSurfaceImage{&_plane, false};
  }

 private:
  double MiddleU() const {
    return (_face.bounds.GetLow().GetParamU() + _face.bounds.GetHigh().GetParamU()) / 2;
  }

  // The flat place of the foot alone, without the height that Map keeps, for comparison with plane
  // curves.
  gp_Pnt2d FlatOf(const QRVMathPoint& point) const {
    const QRVSurface& surface = *_face.face->GetSurface();
    QRVSurParam foot = surface.GetParam(point);
    if (surface.IsUClosed()) foot = {QRVNearestTurn(foot.GetParamU(), MiddleU()), foot.GetParamV()};
    return _face.development->Flat(foot.GetParamU(), foot.GetParamV());
  }

  gp_Pnt Lift(const gp_Pnt2d& flat) const {
    return _frame.Location().Translated(flat.X() * gp_Vec(_frame.XDirection()) +
                                        flat.Y() * gp_Vec(_frame.YDirection()));
  }

  // A line stays a line and a circle becomes an arc where the development keeps them so, as the rulings
  // and parallels of a cone; the check of the caller tells.
  bool FlatOfLineOrCircle(const QRVCurve& curve, const QRVCrvLimits& range, Handle(Geom2d_Curve) & image,
                          QRVCrvLimits& imageRange) const {
    const Handle(Geom_Curve)& kernel = curve.Kernel().curve;
    if (kernel.IsNull()) return false;
    const Handle(Geom_Curve) basis = Untrimmed(kernel);
    const auto at = [&](double ratio) {
      QRVCrvParam t;
      t.SetParam(ratio, range);
      return FlatOf(curve.Eval(t));
    };
    const gp_Pnt2d start = at(0), middle = at(0.5), end = at(1);
    if (Handle(Geom_Line)::DownCast(basis)) {
      // Ends that fall together give no direction, and the kernel refuses to make one from a null
      // vector.
      if (start.Distance(end) <= Precision::Confusion()) return false;
      image = new Geom2d_Line(start, gp_Dir2d(gp_Vec2d(start, end)));
      // A kernel line is measured by length from its origin, so ends 3 apart give the range 0 to
      // 3.
      imageRange = {0, start.Distance(end)};
      return true;
    }
    if (Handle(Geom_Circle)::DownCast(basis)) {
      // Three points in line, or two that coincide, define no circle; the curve then has no exact
      // image.
      GCE2d_MakeArcOfCircle arc(start, middle, end);
      if (!arc.IsDone()) return false;
      const Handle(Geom2d_TrimmedCurve)& trimmed = arc.Value();
      image = trimmed->BasisCurve();
      imageRange = {trimmed->FirstParameter(), trimmed->LastParameter()};
      return true;
    }
    return false;
  }

  // Points are compared at equal fractions of the two ranges, so the image must have the same pace
  // as well as the same shape. At 0.25, a range of 0 to 8 is read at 2 and an image range of 0 to
  // 4 at 1; a straight image run through unevenly is turned down.
  bool Agrees(const QRVCurve& curve, const QRVCrvLimits& range, const Handle(Geom2d_Curve) & image,
              const QRVCrvLimits& imageRange) const {
    for (const double ratio : kChecks) {
      QRVCrvParam t, s;
      t.SetParam(ratio, range);
      s.SetParam(ratio, imageRange);
      if (image->Value(s).Distance(FlatOf(curve.Eval(t))) > kCheck) return false;
    }
    return true;
  }

  // The face and the plane are held by reference and must outlive the carrier; the frame is a
  // copy.
  const QRVShellUnfoldFace& _face;
  QRVDevelopedPlane& _plane;
  gp_Ax3 _frame;
};

// Each face has a plane of its own, although all lie on the same frame, because the plane
// remembers the surface and the development of that one face.
QRVDevelopedPlane* PlaneOf(QRVGeoFactory& factory, const QRVShellUnfoldFace& face, const gp_Ax3& frame) {
  auto kernel = std::make_unique<QRVKernelSurface>();
  kernel->surface = new Geom_Plane(frame);
  const double size = QRVGetDefaultTolerance().GetModelSize();
  auto* plane = factory.Make<QRVDevelopedPlane>(std::move(kernel), QRVSurLimits(-size, size, -size, size));
  plane->Remember(*face.face->GetSurface(), face.development);
  return plane;
}

QRVListPtrQRVGeometry Geometries(const std::vector<QRVCell*>& cells) {
  QRVListPtrQRVGeometry list;
  for (QRVCell* cell : cells) list.Append(cell);
  return list;
}

// A modification per cell; a creation of both images of an opened edge from its two faces, by which the
// tears are found; a subdivision of a vertex that the tears part.
void Report(QRVKBWJournalList& journal, const QRVShellUnfoldLayout& layout, const QRVMapImages& images) {
  for (const int dimension : {2, 1, 0})
    for (QRVCell* cell : layout.shell->GetAllCells(dimension)) {
      const std::vector<QRVCell*>& made = images.ImagesOf(*cell);
      if (made.empty()) {
        // Cells without an image include the faces that were left out for want of a place or a
        // development.
        journal.ReportDeletion(cell);
      } else if (made.size() == 1) {
        journal.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{cell}, Geometries(made));
      } else if (dimension == 1) {
        QRVListPtrQRVGeometry faces;
        // The parents are the faces that have this edge in their boundary: an edge opened between
        // A and B is reported as two edges created from A and B.
        for (const QRVShellUnfoldFace& face : layout.faces)
          if (const QRVList<QRVCell*> edges = face.face->GetAllCells(1);
              std::ranges::find(edges, cell) != edges.end())
            faces.Append(face.face);
        journal.Report(QRVKBWJournal::Creation, faces, Geometries(made));
      } else {
        journal.Report(QRVKBWJournal::Subdivision, QRVListPtrQRVGeometry{cell}, Geometries(made));
      }
    }
}

// Ratios of image length to original length, taken per image, so an opened edge counts once for
// each side. A 10 long edge with images of 10 and 10.2 gives least 1, greatest 1.02 and mean 1.01.
QRVShellUnfoldDistortion Distortion(const QRVShellUnfoldLayout& layout, const QRVMapImages& images) {
  QRVShellUnfoldDistortion distortion{std::numeric_limits<double>::max(), 0, 0};
  int count = 0;
  for (QRVCell* cell : layout.shell->GetAllCells(1)) {
    const double length = static_cast<QRVEdge*>(cell)->GetLength();
    // Edges no longer than the resolution are left out, which also keeps a zero length from
    // dividing.
    if (length <= layout.resolution) continue;
    for (QRVCell* image : images.ImagesOf(*cell)) {
      const double ratio = static_cast<QRVEdge*>(image)->GetLength() / length;
      distortion.least = std::min(distortion.least, ratio);
      distortion.greatest = std::max(distortion.greatest, ratio);
      distortion.mean += ratio;
      ++count;
    }
  }
  // With nothing measured, the default result is returned, not the huge starting value of least or
  // a division by zero.
  if (!count) return {};
  distortion.mean /= count;
  return distortion;
}
}  // namespace

// Needs a layout whose frame is already set, since planes and curves are all built on it. Faces
// without a place are passed over, so the flat shell may hold fewer faces than the source.
QRVShellUnfoldResult QRVBuildFlatShell(const QRVShellUnfoldLayout& layout, QRVGeoFactory& factory,
                                       QRVKBWJournalList* journal, int freezeMode) {
  QRVShellUnfoldResult result;
  result.body = factory.CreateBody();
  QRVMapImages images(*result.body, layout.resolution);
  // Named before the first face is carried, because the two sides of a given tear may well
  // coincide in the flat and would then be joined.
  for (QRVEdge* edge : layout.opened) images.KeepApart(*edge);
  QRVShell* shell = result.body->CreateShell();
  result.body->AddDomain(*shell);
  for (int position = 1; position <= layout.shell->GetCellCount(); ++position) {
    short orientation = 1;
    auto* face = static_cast<QRVFace*>(layout.shell->GetCell(position, &orientation));
    const QRVShellUnfoldFace* developed = layout.Find(face);
    if (!developed || !developed->placed || !developed->development) continue;
    QRVDevelopedPlane* plane = PlaneOf(factory, *developed, layout.frame);
    const UnfoldCarrier carrier(*developed, *plane, layout.frame);
    QRVFace* image = images.Face(*face, carrier);
    if (!image) continue;
    shell->AddCell(*image, orientation);
    result.images[face] = {image, developed->development->Affine(developed->bounds)};
  }
  if (journal) {
    auto local = std::make_unique<QRVKBWJournalList>(journal->GetSoftwareConfiguration());
    Report(*local, layout, images);
    // The entries are gathered in a list of their own, whose ownership is given up here to the
    // caller's journal.
    journal->InsertJournal(local.release());
  }
  result.distortion = Distortion(layout, images);
  result.body->Completed(freezeMode);
  return result;
}
