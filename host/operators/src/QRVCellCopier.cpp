/*
 * Copies cells into a target body, sharing their geometry or moving it by a transformation, and
 * puts other curves and surfaces in place of some on the way. Copying goes downwards by recursion:
 * a cell asks for its domains, a domain for its cells, and an edge for its edge curve and its
 * vertices. Two tables, one for cells and one for geometry and domains, record the images, so that
 * a boundary shared in the source stays shared among the copies. Restart empties both for another
 * transformation.
 */
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <Geom2d_Curve.hxx>
#include <GeomAPI.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <cmath>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Trsf2d.hxx>

#include "QRVCellCopier.h"
#include "QRVDomain.h"
#include "QRVKBWAttribute.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVPoint.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {

const double RelativeTolerance = 1e-9;

// M^T M = k^2 I: the transformation moves, turns, mirrors and scales, and nothing else.
bool IsSimilarity(const QRVMath3x3Matrix& m, double& ratio) {
  // The ratio comes from the first column alone, and the loop holds the other columns and their
  // angles to it. A turn with a scaling by 2 has 4 all along the diagonal and passes; a stretch by
  // 2 along x alone has 4, 1, 1 and is refused. A zero matrix gets through the loop and falls at
  // the last test.
  const QRVMath3x3Matrix product = m.Transposed() * m;
  ratio = std::sqrt(std::abs(product(0, 0)));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::abs(product(i, j) - (i == j ? ratio * ratio : 0)) > RelativeTolerance * ratio * ratio)
        return false;
  return ratio > RelativeTolerance;
}

// The plane transformation read back from the images of the origin and the two axes; null unless it is a
// similarity, which the kernel's curves can follow.
Handle(Geom2d_Curve) Transformed(const Handle(Geom2d_Curve) & curve, const QRVMathTransformation2D& uv) {
  const QRVMathPoint2D o = uv * QRVMathPoint2D(0, 0);
  const QRVMathVector2D i = uv * QRVMathVector2D(1, 0), j = uv * QRVMathVector2D(0, 1);
  const double ratio = i.Norm();
  // The images of the axes must be equally long and at right angles: a quarter turn, with i = (0,
  // 1) and j = (-1, 0), passes, and a doubling of u alone does not.
  if (std::abs(j.Norm() - ratio) > RelativeTolerance * ratio ||
      std::abs(i * j) > RelativeTolerance * ratio * ratio)
    return nullptr;
  gp_Trsf2d trsf;
  QRV_KERNEL(trsf.SetValues(i.GetX(), j.GetX(), o.GetX(), i.GetY(), j.GetY(), o.GetY()));
  return Handle(Geom2d_Curve)::DownCast(curve->Transformed(trsf));
}

}  // namespace

QRVCellCopier::QRVCellCopier(QRVBody& target, Rules rules)
    : _target(target), _factory(*target.GetFactory()), _rules(std::move(rules)) {
  // The member is read, since the parameter has been moved from by now.
  Follow(_rules.transformation);
}

void QRVCellCopier::Follow(const QRVMathTransformation& transformation) {
  const QRVMath3x3Matrix& m = transformation.GetMatrix();
  double ratio = 1;
  _moves = !transformation.IsIdentity();
  _mirrors = m.Determinant() < 0;
  // A reflection keeps the parameters too, its ratio being 1; a change of scale or a distortion
  // clears the flag.
  _keepsParameters = IsSimilarity(m, ratio) && std::abs(ratio - 1) <= RelativeTolerance;
}

// What was derived from the former transformation has to go, the cached kernel transformation
// included, or later copies would still follow it. The other rules stay, but the set of replaced
// surfaces is emptied as well.
void QRVCellCopier::Restart(const QRVMathTransformation& transformation) {
  const std::size_t geometry = _geometry.Size(), cells = _cells.Size();
  _rules.transformation = transformation;
  Follow(transformation);
  _kernelTransformation.reset();
  _geometry.Reset(geometry);
  _cells.Reset(cells);
  _replaced.clear();
  _copies.clear();
}

void QRVCellCopier::Check() const {
  double ratio;
  // The constructor takes the transformation as it comes; this is where one that skews, flattens
  // or stretches unevenly is refused.
  if (!IsSimilarity(_rules.transformation.GetMatrix(), ratio)) QRV_OPERATOR_FAIL(NotSimilarity);
}

QRVGeometry* QRVCellCopier::ImageOf(const QRVGeometry* object) const {
  if (QRVCell* const* cell = _cells.Find(object)) return *cell;
  QRVGeometry* const* other = _geometry.Find(object);
  return other ? *other : nullptr;
}

const gp_Trsf& QRVCellCopier::KernelTransformation() const {
  if (!_kernelTransformation)
    _kernelTransformation = std::make_shared<const gp_Trsf>(QRV_KERNEL(ToKernel(_rules.transformation)));
  return *_kernelTransformation;
}

QRVCurve* QRVCellCopier::Copy(QRVCurve& curve) {
  // The entry is held by reference and filled after the transformation, so nothing in between may
  // add to the table. When geometry is shared, the curve is its own image.
  QRVGeometry*& image = _geometry.At(&curve);
  if (!image && !_rules.copyGeometry) image = &curve;
  if (image || !curve.Kernel().curve) return static_cast<QRVCurve*>(image);
  // A curve's image under a transformation is a curve of its own kind.
  const Handle(Geom_Geometry) moved = curve.Kernel().curve->Transformed(KernelTransformation());
  return static_cast<QRVCurve*>(
      image = QRVKernelBridge::Wrap(_factory, Handle(Geom_Curve)(static_cast<Geom_Curve*>(moved.get())),
                                    curve.GetLimits()));
}

// A copied surface carries the surface's clonable attributes, as an unfolded face's image plane carries
// what it remembers of the face.
QRVSurface* QRVCellCopier::Copy(QRVSurface& surface) {
  QRVGeometry*& image = _geometry.At(&surface);
  // A surface that already has an image gets it back as it is, so the attributes are put on a new
  // copy once, however many faces lie on the surface.
  if (!image) {
    image = &surface;
    if (_rules.copyGeometry) {
      // A surface's image under a transformation is a surface of its own kind.
      const Handle(Geom_Geometry) moved = surface.Kernel().surface->Transformed(KernelTransformation());
      image = QRVKernelBridge::Wrap(_factory, Handle(Geom_Surface)(static_cast<Geom_Surface*>(moved.get())),
                                    surface.GetLimits());
    }
    if (image && image != &surface)
      for (QRVKBWAttribute* attribute : surface.GetAttributes())
        if (attribute->IsClonableAttribute()) image->PutAttribute(attribute);
  }
  return static_cast<QRVSurface*>(image);
}

QRVCurve* QRVCellCopier::Recomputed(const QRVCurve& curve) {
  QRVGeometry*& image = _geometry.At(&curve);
  if (image) return static_cast<QRVCurve*>(image);
  // The curve must be among the recomputed ones, as at() throws otherwise. Its p-curve must lie on
  // a plane, from which To3d lifts it into space with its parameter unchanged.
  const QRVPCurve& pcurve = *_rules.recomputed.at(&curve);
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(pcurve.GetSurface()->Kernel().surface);
  if (plane.IsNull() || !pcurve.Kernel().curve2d) QRV_OPERATOR_FAIL(NoSupport);
  const QRVCrvLimits range = pcurve.GetLimits();
  const Handle(Geom_Curve) drawn = QRV_KERNEL(GeomAPI::To3d(pcurve.Kernel().curve2d, plane->Pln()));
  image = QRVKernelBridge::CurveOf(_factory, drawn, range.GetLow(), range.GetHigh());
  return static_cast<QRVCurve*>(image);
}

bool QRVCellCopier::TurnsOver(const QRVFace& face, const QRVSurface& surface, const QRVSurface& image) const {
  if (&surface == &image || !_replaced.count(&surface)) return false;
  if (const auto uv = _rules.replacedUV.find(&surface); uv != _rules.replacedUV.end()) {
    // The sign of the cross product tells whether (u, v) changes hands, which turns the natural
    // normal. Swapping u and v gives i = (0, 1) and j = (1, 0), whose product is -1, so the face's
    // sign is turned.
    const QRVMathVector2D i = uv->second * QRVMathVector2D(1, 0), j = uv->second * QRVMathVector2D(0, 1);
    return (i ^ j) < 0;
  }
  // A replacement without its (u, v): the natural normals compared at the middle of the face.
  if (_mirrors) return false;
  double u0, u1, v0, v1;
  QRVTopTools::Get2DExactBoundingBox(&face).GetExtremities(u0, u1, v0, v1);
  const QRVSurParam middle((u0 + u1) / 2, (v0 + v1) / 2);
  // The middle is carried over by the transformation first, because the two normals can only be
  // compared at the same place.
  const QRVMathPoint point = _rules.transformation * surface.EvalPoint(middle);
  const QRVMathVector normal = _rules.transformation * QRVMathVector(surface.EvalNormal(middle));
  return normal * QRVMathVector(image.EvalNormal(image.GetParam(point))) < 0;
}

QRVCrvParam QRVCellCopier::Moved(const QRVCurve& curve, const QRVCrvParam& param) const {
  // A motion or a reflection leaves parameters alone, but a scaling by 2 takes 3 on a line to 6,
  // while the angle on a circle stays.
  if (!_rules.copyGeometry || _keepsParameters || !curve.Kernel().curve) return param;
  return curve.Kernel().curve->TransformedParameter(param, KernelTransformation());
}

// The copies of the curve and the surfaces go into the same table as the edge curve's, so the edge curve's
// entry is made last, once they are.
QRVEdgeCurve* QRVCellCopier::CopyEdgeCurve(QRVEdgeCurve& source) {
  if (QRVGeometry* const* known = _geometry.Find(&source)) return static_cast<QRVEdgeCurve*>(*known);
  QRVEdgeCurve* edgeCurve = MakeEdgeCurve(source);
  _geometry.At(&source) = edgeCurve;
  return edgeCurve;
}

// The p-curves follow when the surfaces keep their (u, v): under motions and reflections. Under a scaling
// they are left to be made again on first need.
QRVEdgeCurve* QRVCellCopier::MakeEdgeCurve(QRVEdgeCurve& source) {
  if (!_rules.ownPoints) return &source;
  QRVCurve& curve = *source.GetCurve();
  if (const auto recomputed = _rules.recomputed.find(&curve); recomputed != _rules.recomputed.end()) {
    // The p-curve leads here: it gives the limits, and it is itself put on the new edge curve, as
    // the only one.
    QRVPCurve& pcurve = *recomputed->second;
    QRVEdgeCurve* edgeCurve =
        _factory.CreateEdgeCurve(*Recomputed(curve), pcurve.GetLimits(), source.GetTolerance());
    edgeCurve->AddPCurve(pcurve);
    return edgeCurve;
  }
  QRVCurve* copy = Copy(curve);
  const QRVCrvLimits limits(Moved(curve, curve.GetLimits().GetLow()),
                            Moved(curve, curve.GetLimits().GetHigh()));
  QRVEdgeCurve* edgeCurve = _factory.CreateEdgeCurve(*copy, limits, source.GetTolerance());
  source.ForEachPCurve([&](QRVPCurve* pcurve) {
    // The order of the cases matters: a p-curve on a replaced surface must be caught before the
    // general case, which would put its old (u, v) on the replacement. Where no case applies, or
    // the change of (u, v) is no similarity, the p-curve is dropped and the edge curve is kept.
    if (!_rules.copyGeometry) {
      edgeCurve->AddPCurve(*pcurve);
    } else if (const auto replaced = _rules.replacedUV.find(pcurve->GetSurface());
               replaced != _rules.replacedUV.end()) {
      const Handle(Geom2d_Curve) plane = Transformed(pcurve->Kernel().curve2d, replaced->second);
      if (!plane) return;
      auto kernel = std::make_unique<QRVKernelCurve>(QRVKernelCurve{nullptr, plane});
      edgeCurve->AddPCurve(
          *_factory.Make<QRVPCurve>(std::move(kernel), pcurve->GetLimits(), *Copy(*pcurve->GetSurface())));
    } else if (_replaced.count(pcurve->GetSurface())) {
      return;  // made again on the replacement on first need
    } else if (_keepsParameters || _rules.uv) {
      Handle(Geom2d_Curve) plane = pcurve->Kernel().curve2d;
      if (_rules.uv && !(plane = Transformed(plane, *_rules.uv))) return;
      auto kernel = std::make_unique<QRVKernelCurve>(QRVKernelCurve{nullptr, plane});
      edgeCurve->AddPCurve(
          *_factory.Make<QRVPCurve>(std::move(kernel), pcurve->GetLimits(), *Copy(*pcurve->GetSurface())));
    }
  });
  return edgeCurve;
}

QRVEdge* QRVCellCopier::CopyEdge(QRVEdge& edge) {
  QRVEdge* copy = _target.CreateEdge();
  short sign;
  QRVEdgeCurve* source = edge.GetEdgeCurve(&sign);
  // The edge curve comes before the vertices, since a recomputed edge takes their points from it.
  copy->SetEdgeCurve(*CopyEdgeCurve(*source), sign);
  const QRVCurve& curve = *source->GetCurve();
  const bool recomputed = _rules.ownPoints && _rules.recomputed.count(&curve);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = edge.GetVertex(side);
    auto* image = static_cast<QRVVertex*>(Copy(*vertex));
    // A recomputed curve has the parameter of its p-curve, so the edge's parameters stay and the
    // copied vertex is put on the curve instead. A vertex that is its own image is not moved.
    const QRVCrvParam param = recomputed ? edge.GetParam(side) : Moved(curve, edge.GetParam(side));
    if (recomputed && image != vertex)
      image->SetPoint(*_factory.CreateMacroPoint(copy->GetEdgeCurve()->GetCurve()->Eval(param)));
    copy->SetVertex(side, *image, param);
  }
  return copy;
}

QRVCell* QRVCellCopier::Copy(QRVCell& cell) {
  if (QRVCell* const* found = _cells.Find(&cell)) return *found;
  // A refused cell is entered as its own image and its boundary is not visited from here, so the
  // cells below it are not copied on its account.
  if (_rules.copies && !_rules.copies(cell)) return _cells.At(&cell) = &cell;
  // The copy is made before its entry, because Make comes back here for the cells of the boundary
  // and adds them to the same table. The list of copies therefore has vertices before their edges,
  // and edges before their faces.
  QRVCell* copy = Make(cell);
  _cells.At(&cell) = copy;
  _copies.emplace_back(&cell, copy);
  return copy;
}

QRVCell* QRVCellCopier::Make(QRVCell& cell) {
  switch (cell.GetDimension()) {
    case 0: {
      auto& vertex = static_cast<QRVVertex&>(cell);
      // Here the copy is made on the source's own point object, so the transformation does not
      // reach it.
      if (!_rules.ownPoints) return _target.CreateVertex(*vertex.GetPoint());
      return _target.CreateVertex(_rules.transformation * vertex.GetMathPoint());
    }
    case 1:
      return CopyEdge(static_cast<QRVEdge&>(cell));
    case 2: {
      auto& face = static_cast<QRVFace&>(cell);
      short sign;
      QRVSurface* surface = face.GetSurface(&sign);
      QRVFace* copy = _target.CreateFace();
      QRVSurface* image = Copy(*surface);
      // The sign turns along with the natural normal of the surface, so that the oriented normal
      // stays on its side.
      copy->SetSurface(*image, TurnsOver(face, *surface, *image) ? short(-sign) : sign);
      for (QRVLoop* loop : face.GetLoops()) copy->AddLoop(*static_cast<QRVLoop*>(Copy(*loop)));
      return copy;
    }
    default: {
      QRVVolume* copy = _target.CreateVolume();
      for (QRVShell* shell : static_cast<QRVVolume&>(cell).GetShells())
        copy->AddShell(*static_cast<QRVShell*>(Copy(*shell)));
      return copy;
    }
  }
}

QRVDomain* QRVCellCopier::Copy(const QRVDomain& domain) {
  if (QRVGeometry* const* known = _geometry.Find(&domain)) return static_cast<QRVDomain*>(*known);
  // Loops and wires both hold edges, so the dimension alone cannot tell them apart and a loop
  // needs its own call.
  QRVDomain* copy = domain.IsATypeOf(QRVTypeCode::Loop) ? _target.CreateLoop()
                                                        : _target.CreateDomain(domain.GetDimension());
  if (domain.IsATypeOf(QRVTypeCode::Loop))
    static_cast<QRVLoop*>(copy)->SetLocation(static_cast<const QRVLoop&>(domain).GetLocation());
  // Known before its cells are copied, as they may lead back to it.
  _geometry.At(&domain) = copy;
  for (int position = 1; position <= domain.GetCellCount(); ++position) {
    short sign;
    QRVCell* cell = domain.GetCell(position, &sign);
    // The sign of a face in a shell goes through ShellSign, while cells in domains of other
    // dimensions keep theirs.
    copy->AddCell(*Copy(*cell), domain.GetDimension() == 2 ? ShellSign(sign) : sign);
  }
  return copy;
}
