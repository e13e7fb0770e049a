// The maps of a flange's faces between the views. The faces are walked from the attachment edges outwards,
// one profile segment per wave: a planar face that keeps its area moves rigidly with the face it was
// reached from, a cylinder reached through a straight edge is unrolled about its axis, and any other face
// is carried by a map of reference surfaces and curves on the neutral fibre.
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVHashTable.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmFlangeTools.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double NullFlatLength = 1e-10;
constexpr double AbsoluteAreaTolerance = 1e-5;
constexpr double RelativeAreaTolerance = 0.001;
// A half cylinder takes its second direction from the point at this fraction of its arc.
constexpr double HalfTurnSampleRatio = 0.2;

// Below this level, without the transformation switch, a planar face is rigid only when its area is the
// same to an absolute tolerance.
constexpr short RelativeAreaLevel = 80;
// Below this level the shared-axis test takes the world origin for the reference cylinder's.
constexpr short ReferenceAxisOriginLevel = 152;
// From this level two coaxial bends share a map only when they also have the same flat length.
constexpr short SameLengthSharingLevel = 172;
// From this level a null developed length makes a null-length bend instead of a tiny one.
constexpr short NullLengthLevel = 27;
// From this level a straight attachment edge must also be straight in the flat view.
constexpr short StraightFlatEdgeLevel = 197;

bool Contains(const QRVListPtrQRVCell& list, const QRVCell* cell) {
  return cell && list.Contains(const_cast<QRVCell*>(cell));
}

const QRVPlane* PlaneOf(const QRVCell* cell) {
  const auto* face = dynamic_cast<const QRVFace*>(cell);
  return face ? dynamic_cast<const QRVPlane*>(face->GetSurface()) : nullptr;
}

const QRVCylinder* CylinderOf(const QRVCell* cell) {
  const auto* face = dynamic_cast<const QRVFace*>(cell);
  return face ? dynamic_cast<const QRVCylinder*>(face->GetSurface()) : nullptr;
}

bool IsLine(QRVCell* edge) {
  auto* asEdge = dynamic_cast<QRVEdge*>(edge);
  return asEdge && QRVSmFlangeTools().IsALine(QRVEdge_var(asEdge));
}

// The first face that the walk of the cells around the edge meets in the body.
QRVCell* FirstFaceAround(QRVCell* edge, const QRVBody* body) {
  if (!edge) return nullptr;
  for (const QRVCellAbove& above : edge->GetCellsAbove(body))
    if (above.cell->GetDimension() == 2) return above.cell;
  return nullptr;
}

QRVCell* FirstCommonEdge(const QRVCell* a, const QRVCell* b) {
  const QRVListPtrQRVCell common = QRVCell::GetCommonCells(a, b, 1);
  return common.IsEmpty() ? nullptr : common[1];
}

// The transformation at the same position as the cell in its list, or null.
QRVIMapTransformation* Paired(const QRVListPtrQRVCell& cells, const QRVListPtrQRVIMapTransformation& maps,
                              const QRVCell* cell) {
  const int position = cells.Locate(const_cast<QRVCell*>(cell));
  return position > 0 && position <= maps.Size() ? maps[position] : nullptr;
}

// Each list entry holds one reference of its own.
void Record(QRVListPtrQRVCell& cells, QRVListPtrQRVIMapTransformation& maps, QRVCell* cell,
            QRVIMapTransformation* map) {
  if (map) map->AddRef();
  cells.Append(cell);
  maps.Append(map);
}

}  // namespace

double QRVSmFlangeFPBuildAdaptor::Area(QRVCell* face) {
  if (!face) return 0;
  std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(_Factory.Get(), &_TopData, face));
  if (!mass) return 0;
  mass->Run();
  return mass->GetArea();
}

QRVListPtrQRVCell QRVSmFlangeFPBuildAdaptor::AttachmentEdges(const QRVBody_var& body,
                                                             const QRVBody_var& input) const {
  QRVListPtrQRVCell edges;
  if (!body || !input) return edges;
  for (QRVCell* edge : body->GetAllCells(1))
    if (!edge->GetCarriers(input.Get()).IsEmpty()) edges.Append(edge);
  return edges;
}

// Through an edge of the sheet, the first skin face around it, or the last face met when none is a skin.
QRVCell* QRVSmFlangeFPBuildAdaptor::ReferenceFace(QRVCell* reference) const {
  if (!reference || reference->GetDimension() != 1) return reference;
  QRVCell* last = nullptr;
  for (const QRVCellAbove& above : reference->GetCellsAbove(_FoldedInputBody.Get())) {
    auto* face = dynamic_cast<QRVFace*>(above.cell);
    if (!face) continue;
    last = face;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmBottomFace || type == QRVSmTopFace) return face;
  }
  return last;
}

QRVIMapTransformation* QRVSmFlangeFPBuildAdaptor::ReferenceTransformation(QRVCell* referenceFace,
                                                                          bool withNullLength) {
  if (!referenceFace) return nullptr;
  if (Contains(_CylindricalFaces, referenceFace))
    return Paired(_CylindricalFaces, _CylindricalTransformations, referenceFace);
  if (withNullLength && Contains(_NullLengthFaces, referenceFace))
    return Paired(_NullLengthFaces, _NullLengthTransformations, referenceFace);
  if (Contains(_RigidFaces, referenceFace)) return Paired(_RigidFaces, _RigidTransformations, referenceFace);
  if (Contains(_SurfacicFaces, referenceFace))
    return Paired(_SurfacicFaces, _SurfacicTransformations, referenceFace);
  QRVIMapTransformation* found = nullptr;
  if (const QRVIZLPTransformation_var maps(_Flange.Get()); maps)
    maps->FindTransformation(referenceFace, _FoldedInputBody.Get(), found, 0);
  return found;
}

// A foreign reference map says nothing of a rigid motion by itself: the motion is measured on the edge,
// on the sheet when the reference face is the sheet's, on the flange shapes otherwise.
HRESULT QRVSmFlangeFPBuildAdaptor::InducedMotion(QRVCell* edge, QRVCell* referenceFace,
                                                 QRVIMapTransformation* reference,
                                                 QRVMathTransformation& motion) {
  const bool onSheet = referenceFace && referenceFace->BelongsTo(_FoldedInputBody.Get());
  return onSheet
             ? FindInducedRigidTransformation(&_TopData, edge, _FoldedSkin, _FlatSkin, _FoldedInputBody,
                                              _FlatInputBody, reference, motion, false)
             : FindInducedRigidTransformation(&_TopData, edge, _FoldedFlangeBody, _FlatFlangeShape,
                                              _FoldedFlangeBody, _FlatFlangeShape, reference, motion, true);
}

HRESULT QRVSmFlangeFPBuildAdaptor::ComputeRigidTransfo(QRVCell* face, QRVCell* edge, QRVCell* reference) {
  if (!face) return E_FAIL;
  const double area = Area(face), flatArea = Area(FlatImage(face));
  const bool rigid = _SheetMetalLevel < RelativeAreaLevel && !_TransformationSwitch
                         ? std::abs(flatArea - area) <= AbsoluteAreaTolerance
                         : std::abs(area - flatArea) / std::min(area, 1.0) <= RelativeAreaTolerance;
  if (!rigid) return E_FAIL;

  QRVCell* referenceFace = ReferenceFace(reference);
  QRVIMapTransformation* map = ReferenceTransformation(referenceFace, true);
  if (!map) return E_FAIL;

  // The face leaves its reference where the reference's far side goes: the placement after the unbend.
  // A bend that shares the map of the coaxial bend before it ends beyond that map's angle, so its far
  // side is found by carrying the common edge.
  QRVMathTransformation motion;
  const QRVIMapAnalytic_var analytic(map);
  if (analytic && !IsSharedBend(map)) {
    motion = analytic->GetPlacement() * analytic->GetUnbendMotion();
  } else if (analytic || QRVIMapForeign_var(map)) {
    // An identity in place of a motion that could not be measured would carry the face elsewhere.
    if (FAILED(InducedMotion(edge, referenceFace, map, motion))) return E_FAIL;
  }

  QRVIMapTransformation_var created;
  if (const QRVIZLPTransformation_var maps(_Flange.Get()); maps)
    maps->CreateTransformation(QRVMapRigidType, created);
  if (created) created->SetPlacement(motion);
  Record(_RigidFaces, _RigidTransformations, face, created.Get());
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::EvalEdgePoints(QRVCell* edge, QRVCell* face, QRVMathPoint& first,
                                                  QRVMathPoint& second) {
  auto* asEdge = dynamic_cast<QRVEdge*>(edge);
  auto* asFace = dynamic_cast<QRVFace*>(face);
  if (!asEdge || !asFace) return E_FAIL;
  if (!asEdge->GetEdgeCurve()) return E_FAIL;
  short orientation = 2;
  for (QRVLoop* loop : asFace->GetLoops())
    if (loop->Locate(asEdge, &orientation)) break;
  const QRVMathPoint start = asEdge->GetPointAt(QRVEdge::Start), end = asEdge->GetPointAt(QRVEdge::End);
  first = orientation == 1 ? start : end;
  second = orientation == 1 ? end : start;
  return S_OK;
}

bool QRVSmFlangeFPBuildAdaptor::IsSharedBend(const QRVIMapTransformation* map) const {
  int uses = 0;
  for (const QRVIMapTransformation* candidate : _CylindricalTransformations) uses += candidate == map;
  return uses > 1;
}

// Whether the reference bend shares the map: same axis, and from a level the same developed length.
bool QRVSmFlangeFPBuildAdaptor::SharesBend(const QRVMathAxis& axis, const QRVCylinder& reference,
                                           QRVIMapTransformation* map, double length) const {
  const QRVMathAxis other = reference.GetAxis();
  const QRVMathVector k = axis.GetThirdDirection(), k2 = other.GetThirdDirection();
  const QRVMathPoint o2 =
      _SheetMetalLevel < ReferenceAxisOriginLevel ? QRVMathPoint(0, 0, 0) : other.GetOrigin();
  const bool sameAxis = (k ^ k2).Norm() < _Resolution && ((o2 - axis.GetOrigin()) ^ k2).Norm() < _Resolution;
  if (!sameAxis) return false;
  if (_SheetMetalLevel < SameLengthSharingLevel) return true;
  const QRVIMapCylindric_var bend(map);
  return bend && std::abs(bend->GetFlatLength() - length) < _Resolution;
}

// The flat length of the bend: on the neutral fibre of a predefined flange, whose shape is the outer skin;
// for a swept flange, in the ratio of the areas of the face and of its flat image.
double QRVSmFlangeFPBuildAdaptor::DevelopedLength(QRVCell* face, double radius, double angle) {
  if (QRVISmPredefinedFlange_var(_Flange.Get())) {
    const double length = (radius - (1 - _KFactor) * _Thickness) * angle;
    return length == 0 && _SheetMetalLevel < NullLengthLevel ? 2 * _Resolution : length;
  }
  const double area = Area(face);
  return area > 0 ? radius * angle * Area(FlatImage(face)) / area : 0;
}

// The fixed end of the arc is the one on the edge through which the face was reached; the first arc of
// the face tells it only as the sweep left it.
void QRVSmFlangeFPBuildAdaptor::ArcEnds(QRVCell* face, QRVCell* edge, double& angle, QRVMathPoint& fixed,
                                        QRVMathPoint& far) {
  fixed = far = QRVMathPoint(0, 0, 0);
  QRVEdge* arc = nullptr;
  for (QRVCell* cell : face->GetAllCells(1)) {
    auto* candidate = static_cast<QRVEdge*>(cell);
    const QRVEdgeCurve* carrier = candidate->GetEdgeCurve();
    if (carrier && dynamic_cast<const QRVCircle*>(carrier->GetCurve()) &&
        candidate->GetVertex(QRVEdge::Start) && candidate->GetVertex(QRVEdge::End)) {
      arc = candidate;
      break;
    }
  }
  if (!arc) return;
  QRVMathPoint p1, p2;
  if (FAILED(EvalEdgePoints(arc, face, p1, p2))) {
    p1 = arc->GetPointAt(QRVEdge::Start);
    p2 = arc->GetPointAt(QRVEdge::End);
  }
  if (_ProfileStartsAtFirstExtremity) std::swap(p1, p2);
  if (auto* through = dynamic_cast<QRVEdge*>(edge)) {
    const auto onEdge = [&](QRVVertex* vertex) {
      return vertex == through->GetVertex(QRVEdge::Start) || vertex == through->GetVertex(QRVEdge::End);
    };
    QRVVertex *start = arc->GetVertex(QRVEdge::Start), *end = arc->GetVertex(QRVEdge::End);
    if (onEdge(start) != onEdge(end)) {
      const QRVMathPoint onThrough = onEdge(start) ? start->GetOwnPoint() : end->GetOwnPoint();
      if ((p1 - onThrough).Norm() < (p2 - onThrough).Norm()) std::swap(p1, p2);
    }
  }
  if (std::abs(angle - QRVPI) < _Resolution) {
    QRVCrvParam sample;
    sample.SetParam(HalfTurnSampleRatio, arc->GetParamRange());
    p1 = arc->GetEdgeCurve()->GetCurve()->Eval(sample);
    angle = QRVPI;
  }
  fixed = p2;
  far = p1;
}

HRESULT QRVSmFlangeFPBuildAdaptor::ComputeCylindricTransfo(QRVCell* face, QRVCell* edge, QRVCell* reference) {
  if (!face) return E_FAIL;
  const QRVCylinder* cylinder = CylinderOf(face);
  const QRVMathAxis axis = cylinder ? cylinder->GetAxis() : QRVMathAxis();
  QRVCell* referenceFace = ReferenceFace(reference);
  QRVIMapTransformation* map = ReferenceTransformation(referenceFace, false);
  const QRVCylinder* referenceBend =
      Contains(_RigidFaces, referenceFace) ? nullptr : CylinderOf(referenceFace);

  double radius = 0, angle = 0, length = 0;
  if (!_Flange) return E_FAIL;
  if (cylinder) {
    radius = cylinder->GetRadius();
    const QRVSurLimits limits = cylinder->GetLimits();
    angle = limits.GetHigh().GetParamU() - limits.GetLow().GetParamU();
    length = DevelopedLength(face, radius, angle);
  }

  if (referenceBend) {
    if (!map) return E_FAIL;
    if (SharesBend(axis, *referenceBend, map, length)) {
      Record(_CylindricalFaces, _CylindricalTransformations, face, map);
      return S_OK;
    }
  }
  if (!map) return E_FAIL;

  QRVMathTransformation placement;
  if (map->IsKindOf(QRVMapRigidType)) {
    placement = map->GetPlacement();
  } else if (FAILED(InducedMotion(edge, referenceFace, map, placement))) {
    // Without the motion of its fixed side the bend would be placed at the identity.
    return E_FAIL;
  }
  if (!cylinder) return S_OK;

  QRVMathPoint fixed, far;
  ArcEnds(face, edge, angle, fixed, far);
  const QRVMathVector k = axis.GetThirdDirection();
  const QRVMathPoint centre = axis.GetOrigin() + ((fixed - axis.GetOrigin()) * k) * k;
  QRVMathVector u = fixed - centre, v = angle <= QRVPI + _Resolution ? centre - far : far - centre;
  u.Normalize();
  v.Normalize();
  QRVMathVector w = u ^ v;
  w.Normalize();
  QRVMathAxis frame;
  frame.SetOrigin(centre);
  frame.SetDirections(u, v, w);

  QRVIMapTransformation_var created;
  if (const QRVIZLPTransformation_var maps(_Flange.Get()); maps)
    maps->CreateTransformation(QRVMapCylindricType, created);
  if (const QRVIMapCylindric_var bend(created.Get()); bend) {
    bend->SetFrame(frame);
    bend->SetFlatLength(length);
    bend->SetAngle(angle);
    bend->SetPlacement(placement);
  }
  if (std::abs(length) > NullFlatLength)
    Record(_CylindricalFaces, _CylindricalTransformations, face, created.Get());
  else
    Record(_NullLengthFaces, _NullLengthTransformations, face, created.Get());
  return S_OK;
}

// The map is attached to the flat image of its face, joins the graph of the sheet's maps and is switched
// on.
void QRVSmFlangeFPBuildAdaptor::RegisterTransformations(QRVListPtrQRVCell& faces,
                                                        QRVListPtrQRVIMapTransformation& maps) {
  for (int i = 1; i <= faces.Size() && i <= maps.Size(); ++i) {
    QRVIMapTransformation* map = maps[i];
    if (!map) continue;
    map->Attach(FlatImage(faces[i]), 0);
    if (_MapGraph) _MapGraph->AddMap(map);
    map->SetActivation(1);
  }
}

// A face reached from a neighbour, or from the sheet through an edge, gets the map its geometry calls for.
void QRVSmFlangeFPBuildAdaptor::TransformFace(QRVCell* face, QRVCell* edge, QRVCell* reference, int segment,
                                              bool surfacic) {
  if (CylinderOf(face)) {
    if (IsLine(edge)) ComputeCylindricTransfo(face, edge, reference);
  } else if (PlaneOf(face)) {
    ComputeRigidTransfo(face, edge, reference);
  }
  if (!surfacic || Contains(_CylindricalFaces, face) || Contains(_RigidFaces, face)) return;
  int kind = _SegmentKinds && segment < _SegmentKindCount ? _SegmentKinds[segment] : 0;
  ComputeSurfacicTransfo(QRVFace_var(dynamic_cast<QRVFace*>(face)), kind, nullptr, nullptr);
}

HRESULT QRVSmFlangeFPBuildAdaptor::CreateTransformation(QRVTopData* topData) {
  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;
  maps->UnsetTransformations();

  // The faces must be told apart by their labels for the walk to pair them face by face.
  for (QRVCell* face : _FlangeFaces) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, _FoldedShapeSpec.Get(), _FoldedShapeSpec.Get(), twins);
    if (twins.Size() > 1) return CreateTransformationOldMethodology(topData);
  }

  QRVListPtrQRVCell wave, done;
  for (QRVCell* edge : AttachmentEdges(_FoldedFlangeBody, _FoldedInputBody)) {
    QRVCell* face = FirstFaceAround(edge, _FoldedFlangeBody.Get());
    if (!face) continue;
    TransformFace(face, edge, edge->GetCarriers(_FoldedInputBody.Get())[1], 0, true);
    if (!wave.Contains(face)) wave.Append(face);
  }
  done = wave;
  const int waves = _ProfileBody ? _ProfileBody->GetAllCells(1).Size() - 1 : 0;
  for (int w = 1; w <= waves; ++w) {
    QRVListPtrQRVCell next;
    for (QRVCell* face : wave)
      for (QRVCell* neighbour : face->GetNeighbours(_FoldedFlangeBody.Get())) {
        if (done.Contains(neighbour)) continue;
        if (!next.Contains(neighbour)) next.Append(neighbour);
        TransformFace(neighbour, FirstCommonEdge(face, neighbour), face, w, true);
      }
    wave = next;
    for (QRVCell* face : next) done.Append(face);
  }

  QRVListPtrQRVCell faces = _CylindricalFaces;
  faces.Append(_RigidFaces);
  faces.Append(_SurfacicFaces);
  QRVListPtrQRVIMapTransformation transformations = _CylindricalTransformations;
  transformations.Append(_RigidTransformations);
  transformations.Append(_SurfacicTransformations);
  if (faces.Size() != transformations.Size()) return E_FAIL;
  RegisterTransformations(faces, transformations);
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::CreateTransformationOldMethodology(QRVTopData* topData) {
  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;
  maps->UnsetTransformations();

  bool analytic = false;
  for (QRVCell* face : _FlangeFaces) analytic = analytic || PlaneOf(face) || CylinderOf(face);
  if (analytic) {
    const short fromR19 =
        QRVZLPSoftwareConfiguration(_Configuration.Get()).GetLevelFrom(QRVZLPSoftwareModificationR19());
    const auto straightInBothViews = [&](QRVCell* edge) {
      if (!IsLine(edge)) return false;
      if (fromR19 < StraightFlatEdgeLevel || !_EdgeImageTable) return true;
      auto* flat = static_cast<QRVCell*>(_EdgeImageTable->Locate(edge));
      return !flat || IsLine(flat);
    };
    QRVListPtrQRVCell wave, done;
    for (QRVCell* edge : AttachmentEdges(_FoldedFlangeBody, _FoldedInputBody)) {
      QRVCell* face = FirstFaceAround(edge, _FoldedFlangeBody.Get());
      if (!face) continue;
      QRVCell* reference = edge->GetCarriers(_FoldedInputBody.Get())[1];
      if (CylinderOf(face) && straightInBothViews(edge))
        ComputeCylindricTransfo(face, edge, reference);
      else if (PlaneOf(face))
        ComputeRigidTransfo(face, edge, reference);
      if (!wave.Contains(face)) wave.Append(face);
    }
    const int waves = _ProfileBody ? _ProfileBody->GetAllCells(1).Size() - 1 : 0;
    for (int w = 1; w <= waves; ++w) {
      QRVListPtrQRVCell next;
      for (QRVCell* face : wave)
        for (QRVCell* neighbour : face->GetNeighbours(_FoldedFlangeBody.Get())) {
          if (!wave.Contains(neighbour) && !done.Contains(neighbour) && !next.Contains(neighbour))
            next.Append(neighbour);
          QRVCell* edge = FirstCommonEdge(face, neighbour);
          if (CylinderOf(neighbour) && !Contains(_CylindricalFaces, neighbour))
            ComputeCylindricTransfo(neighbour, edge, face);
          else if (PlaneOf(neighbour) && !Contains(_RigidFaces, neighbour))
            ComputeRigidTransfo(neighbour, edge, face);
        }
      for (QRVCell* face : wave) done.Append(face);
      wave = next;
    }
  }

  QRVListPtrQRVCell faces = _CylindricalFaces;
  faces.Append(_RigidFaces);
  QRVListPtrQRVIMapTransformation transformations = _CylindricalTransformations;
  transformations.Append(_RigidTransformations);
  if (faces.Size() != transformations.Size()) return E_FAIL;
  RegisterTransformations(faces, transformations);

  QRVListPtrQRVCell remaining;
  for (QRVCell* face : _FlangeFaces)
    if (!Contains(_CylindricalFaces, face) && !Contains(_RigidFaces, face) &&
        !Contains(_NullLengthFaces, face) && !remaining.Contains(face))
      remaining.Append(face);
  if (remaining.IsEmpty()) return S_OK;

  QRVIMapTransformation_var shared;
  if (FAILED(ComputeGlobalSurfacicTransfo(topData, shared)) || !shared) return S_OK;
  QRVListPtrQRVCell imaged;
  QRVListPtrQRVIMapTransformation sharedMaps;
  for (QRVCell* face : remaining)
    if (FlatImage(face)) {
      imaged.Append(face);
      sharedMaps.Append(shared.Get());
    }
  RegisterTransformations(imaged, sharedMaps);
  return S_OK;
}
