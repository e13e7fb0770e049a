// One face that a fold or unfold acts on: its nature, its face across the thickness, its side in its
// bend, its switches, its dump and its replay record.
#include "QRVSmFoldUnfoldFace.h"

#include <functional>
#include <memory>

#include "QRVDomain.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVHybIntersect.h"
#include "QRVKBWDebug.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMerge.h"
#include "QRVSmMessage.h"
#include "QRVSmRevolFace.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmStream.h"
#include "QRVThickenOp.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPManageUnfoldData.h"

namespace {
// This switch works in the negative: when it is on, IsConicalModeAllowed answers 0 and IsConical
// then rejects every face.
QRVSmCachedEnvSwitch NoConicalMode("SmFoldUnfoldNoConicalMode");
QRVSmCachedEnvSwitch FullUnfoldFlange("SmFullUnfoldFlange");
QRVSmCachedEnvSwitch FoldUnfoldImprovement("QRVZLPFoldUnfoldImprovement");

// Levels of the double shape of a fold/unfold.
constexpr short DoubleShapeLevel = 224;
// This level is compared with GetConfigLevelFromR20, while 224 is compared with GetConfigLevel.
// They belong to two different scales, so the two numbers must not be compared with each other.
constexpr short DoubleShapeStoredFromR20 = 264;

// A null face gives QRVSmNoFaceType. The return code of GetFaceType is not looked at; the type is
// preset so that it has a value in any case.
QRVSmFaceType FaceTypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The surface of the face, and the one under it (the source of an offset surface).
QRVSurface* UnderSurface(QRVFace* face) {
  // What comes back is the underlying surface, or null if the face, its surface or the reference
  // is missing. GetFacePlane tests the face's own surface first and comes here second.
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  return surface ? surface->GetReferenceSurface() : nullptr;
}

// GetFoldModeTypeMessage walks this table in order, so the order of the rows is the order of the
// names in the dump. A mode bit with no row here does not show up in the text.
const struct {
  std::uint16_t bit;
  const char* name;
} ModeNames[] = {{1, "Ruled Surface"},  {2, "Remove Face"},   {4, "Both Direction"},
                 {8, "Computed Angle"}, {16, "Fold KFactor"}, {32, "Remove Face No Propagation"}};
}  // namespace

QRVSmFoldUnfoldFace::QRVSmFoldUnfoldFace(QRVFace* face) : _face(face) {}

QRVSmFoldUnfoldFace::QRVSmFoldUnfoldFace() = default;

// The value items are cloned because each object deletes its own in the destructor; sharing them
// would delete them twice. The face and the angle faces are not owned, so their pointers are
// simply copied.
QRVSmFoldUnfoldFace::QRVSmFoldUnfoldFace(const QRVSmFoldUnfoldFace& other)
    : _face(other._face), _skinSide(other._skinSide), _mode(other._mode), _angleFaces(other._angleFaces) {
  SetConfig(other.GetConfig());
  for (QRVSmValuesCells* item : other._valuesCells)
    if (item) _valuesCells.Append(item->Clone());
}

QRVSmFoldUnfoldFace::~QRVSmFoldUnfoldFace() {
  _face = nullptr;
  _angleFaces.RemoveAll();
  RemoveValuesCellsList(_valuesCells);
}

QRVUnicodeString QRVSmFoldUnfoldFace::GetClassName() { return "QRVSmFoldUnfoldFace"; }

unsigned char QRVSmFoldUnfoldFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldObject::IsATypeOf(name);
}

QRVGeoFactory* QRVSmFoldUnfoldFace::GetGeoFactory() const { return _face ? _face->GetFactory() : nullptr; }

unsigned char QRVSmFoldUnfoldFace::IsPlanar() const { return _face && IsPlanarFace(_face); }
unsigned char QRVSmFoldUnfoldFace::IsFaceToFold() const { return IsPlanar(); }
// Whatever is not planar counts as a face to unfold, whether or not it is a cylinder or a cone. A
// null face answers 0 both here and in IsFaceToFold.
unsigned char QRVSmFoldUnfoldFace::IsFaceToUnfold() const { return _face && !IsFaceToFold(); }

unsigned char QRVSmFoldUnfoldFace::IsCylindrical() const {
  return _face && QRVSmRevolFace(_face, GetConfig()).IsCylindrical();
}

unsigned char QRVSmFoldUnfoldFace::IsConical() const {
  // The switch is tested before the geometry, so with conical mode off a true cone also answers 0.
  if (!IsConicalModeAllowed()) return 0;
  return _face && QRVSmRevolFace(_face, GetConfig()).IsConical();
}

unsigned char QRVSmFoldUnfoldFace::IsRevolFace() const {
  if (!_face) return 0;
  // One analysis of the face serves both tests. It asks the geometry directly and does not go
  // through IsConical, so the conical switch has no influence: with conical mode off, a cone
  // answers 1 here and 0 there.
  QRVSmRevolFace revolution(_face, GetConfig());
  return revolution.IsCylindrical() || revolution.IsConical();
}

unsigned char QRVSmFoldUnfoldFace::IsRuled() const {
  QRVMathVector direction;
  // Two conditions must hold: the ruled bit is set in the mode, and the surface really has a
  // ruling. The direction found is not needed and is dropped.
  return IsFoldUnfoldMode(RuledSurfaceBit) && IsRuledFace(_face, direction);
}

// The caller receives clones and has to delete them, for instance with RemoveValuesCellsList. They
// are appended, so entries already in the list stay.
HRESULT QRVSmFoldUnfoldFace::GetValuesCellsList(QRVListPtrQRVSmValuesCells& items) const {
  for (QRVSmValuesCells* item : _valuesCells)
    if (item) items.Append(item->Clone());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldFace::SetValuesCellsList(const QRVListPtrQRVSmValuesCells& items) {
  // The old items are deleted before the new ones are cloned in. The caller keeps ownership of the
  // items it passes.
  RemoveValuesCellsList(_valuesCells);
  for (QRVSmValuesCells* item : items)
    if (item) _valuesCells.Append(item->Clone());
  return S_OK;
}

// The list holds plain pointers, so the items must be deleted before it is emptied. Call this only
// on a list that owns its items.
void QRVSmFoldUnfoldFace::RemoveValuesCellsList(QRVListPtrQRVSmValuesCells& items) {
  for (QRVSmValuesCells* item : items) delete item;
  items.RemoveAll();
}

HRESULT QRVSmFoldUnfoldFace::UpdateValuesCells(QRVKBWJournalList* journal) {
  // Without a journal there is nothing to follow, which counts as success. Otherwise each item has
  // its cells replaced by those that GetCurrentCells finds for them through the journal.
  if (!journal) return S_OK;
  for (QRVSmValuesCells* item : _valuesCells) {
    if (!item) continue;
    QRVListPtrQRVCell cells, current;
    item->GetCells(cells);
    GetCurrentCells(cells, journal, current);
    item->SetCells(current);
  }
  return S_OK;
}

// The return value is 1 on every path, so it does not tell whether the face has an angle; a face
// that is neither cylindrical nor conical gives the angle 0. With angle faces of 0.5 and 0.25 the
// result is 0.75, and the angle of _face itself is then not added.
unsigned char QRVSmFoldUnfoldFace::GetAngleOnFace(double& angle) const {
  if (!IsCylindrical() && !IsConical()) {
    angle = 0;
    return 1;
  }
  if (_angleFaces.IsEmpty()) {
    angle = QRVSmRevolFace(_face, GetConfig()).GetAngle();
    return 1;
  }
  // The angle is the sum of the angle faces' own: a value the caller left in it is not part of it.
  angle = 0;
  for (QRVFace* face : _angleFaces)
    if (face) angle += QRVSmRevolFace(face, GetConfig()).GetAngle();
  return 1;
}

QRVFace* QRVSmFoldUnfoldFace::GetFavoriteLinkedFace(QRVFace* face) const {
  if (!face) return nullptr;
  QRVListPtrQRVFace linked;
  QRVSmExtractTools::GetLinkedFaces(face, linked);
  // With one linked face there is no choice to make. With none, GetLinkedFace is asked as a second
  // source, and its answer may still be null.
  if (linked.Size() <= 1) {
    if (linked.Size() == 1) return linked[1];
    QRVFace* single = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, single);
    return single;
  }
  // Several faces opposite: the one whose normal line through one of its own vertices meets a vertex of
  // the face.
  const double epsilon = GetResolution(0);
  QRVList<QRVMathPoint> facePoints;
  for (QRVCell* vertex : face->GetAllCells(0)) facePoints.Append(vertex->GetOwnPoint());
  QRVSmBody tool(GetConfig());
  for (QRVFace* candidate : linked) {
    QRVListPtrQRVCell shared;
    for (QRVFace* other : linked)
      if (other != candidate) shared.Append(QRVCell::GetCommonCells(candidate, other, 0));
    for (QRVCell* vertex : candidate->GetAllCells(0)) {
      // A vertex that the candidate shares with another linked face could match for either of
      // them, so it says nothing about which to prefer and is left out.
      if (shared.Contains(vertex)) continue;
      const QRVMathPoint p = vertex->GetOwnPoint();
      QRVMathDirection normal;
      if (FAILED(tool.GetNormalFace(p, candidate, normal))) continue;
      for (const QRVMathPoint& q : facePoints) {
        QRVMathVector u = q - p;
        if (FAILED(u.Normalize())) u = QRVMathVector(1, 0, 0);
        const double dot = u * normal;
        // For unit vectors, 1 - dot * dot is the squared sine of the angle between them, so the
        // normal may point either way: a dot of -1 gives 0 and passes, while 0.8 gives 0.36 and
        // fails. The first candidate that passes is returned, so the order of the linked faces
        // matters if several would.
        if (1 - dot * dot < epsilon * epsilon) return candidate;
      }
    }
  }
  return nullptr;
}

QRVFace* QRVSmFoldUnfoldFace::GetFaceOnSkin(QRVFace* face) const {
  if (!face) return nullptr;
  // A face already on the skin side is returned as it is; otherwise its opposite face is taken,
  // which may be null.
  if (FaceTypeOf(face) == _skinSide) return face;
  return GetFavoriteLinkedFace(face);
}

QRVSmFoldUnfoldFace::FaceSide QRVSmFoldUnfoldFace::GetSide(QRVFace* face) const {
  if (!face) return NoSide;
  QRVFace* linked = GetFavoriteLinkedFace(face);
  // A face with nothing opposite it counts as external.
  if (!linked) return ExternalSide;
  QRVSmRevolFace revolution(face, GetConfig());
  if (revolution.IsRevolSurface()) {
    const QRVMathPoint p = face->GetOwnPoint(), q = linked->GetOwnPoint();
    QRVMathPoint a;
    // Both distances are measured to the same point on the axis, the projection of p, and the face
    // farther from it is external. With squared distances 25 for this face and 9 for the linked
    // one the answer is ExternalSide. If the surface is not of revolution, or the projection
    // fails, the larger area decides instead. A tie gives InternalSide in both tests.
    if (SUCCEEDED(revolution.GetProjectedPointOnAxis(p, a)))
      return p.SquareDistanceTo(a) > q.SquareDistanceTo(a) ? ExternalSide : InternalSide;
  }
  return GetArea(face) > GetArea(linked) ? ExternalSide : InternalSide;
}

QRVPlane* QRVSmFoldUnfoldFace::GetFacePlane(QRVFace* face) {
  if (!face) return nullptr;
  // The face's own surface is tried first and then the one beneath it, so a face on an offset of a
  // plane also yields a plane: the underlying one.
  if (auto* plane = dynamic_cast<QRVPlane*>(face->GetSurface())) return plane;
  return dynamic_cast<QRVPlane*>(UnderSurface(face));
}

QRVPlane* QRVSmFoldUnfoldFace::GetCellPlane(QRVCell* cell) {
  return GetFacePlane(dynamic_cast<QRVFace*>(cell));
}

unsigned char QRVSmFoldUnfoldFace::IsFaceSamePlane(QRVCell* cell, const QRVMathPlane& plane) const {
  QRVPlane* surface = GetCellPlane(cell);
  if (!surface) return 0;
  const QRVMathPlane own = surface->GetMathPlane();
  const double epsilon = GetResolution(0);
  const QRVMathVector n = own.GetNormal(), m = plane.GetNormal();
  const double dot = n * m;
  // The normals may point in opposite directions, since only the square of their dot product
  // counts.
  if (1 - dot * dot >= epsilon * epsilon) return 0;
  const QRVMathVector gap = own.GetOrigin() - plane.GetOrigin();
  const double distance = gap.Norm();
  if (distance <= epsilon) return 1;
  // The offset along the normal is divided by the distance between the origins, so this is a test
  // of angle and not of length: origins 100 apart with 0.05 along the normal give 0.0005 to
  // compare with the resolution. The division is the reason why coinciding origins are settled on
  // the line before.
  return std::abs(gap * m) / distance < epsilon;
}

unsigned char QRVSmFoldUnfoldFace::IsRuledFace(QRVFace* face, QRVMathVector& direction, QRVCurve** curve,
                                               QRVCrvLimits* limits, QRVSurface** revolution) const {
  // The outputs are reset first, so on a result of 0 the direction is just the X axis and has no
  // meaning. The limits are not reset; they are written only when a ruling is found.
  direction = QRVMathVector(1, 0, 0);
  if (curve) *curve = nullptr;
  if (revolution) *revolution = nullptr;
  if (!face) return 0;
  QRVSurface* surface = face->GetSurface();
  // An extrusion, on the face or beneath it, is preferred, because it gives its direction and
  // profile directly without any evaluation.
  for (QRVSurface* candidate : {surface, surface ? surface->GetReferenceSurface() : nullptr}) {
    auto* extrusion = dynamic_cast<QRVExtrusion*>(candidate);
    if (!extrusion) continue;
    direction = extrusion->GetDirection();
    if (curve) *curve = extrusion->GetProfile();
    if (limits && extrusion->GetProfile()) *limits = extrusion->GetProfile()->GetLimits();
    return 1;
  }
  // A surface of revolution whose profile is a straight segment: its ruling is the profile's tangent.
  for (QRVSurface* candidate : {surface, surface ? surface->GetReferenceSurface() : nullptr}) {
    auto* elementary = dynamic_cast<QRVElementarySurface*>(candidate);
    if (!elementary) continue;
    const unsigned char ruled =
        QRVProtect(
            [&]() -> HRESULT {
              QRVCurve* profile = elementary->GetProfile();
              if (!profile) return E_FAIL;
              const QRVSurLimits surfaceLimits = elementary->GetLimits();
              // The profile is evaluated over the V range of the surface, so the limits handed
              // back are V limits.
              const QRVCrvLimits range(surfaceLimits.GetLow().GetParamV(),
                                       surfaceLimits.GetHigh().GetParamV());
              const QRVMathPoint p1 = profile->Eval(range.GetLow()), p2 = profile->Eval(range.GetHigh());
              const QRVMathVector t1 = profile->EvalFirstDeriv(range.GetLow());
              const QRVMathVector t2 = profile->EvalFirstDeriv(range.GetHigh());
              // The profile is needed only for the four evaluations above and is removed from the
              // factory here. Nothing below may use it, and that is why the curve output is null
              // for a surface of revolution.
              face->GetFactory()->Remove(profile);
              QRVMathVector chord = p2 - p1, u1 = t1, u2 = t2;
              if (FAILED(chord.Normalize()) || FAILED(u1.Normalize()) || FAILED(u2.Normalize()))
                return E_FAIL;
              const double epsilon = GetResolution(0), along = u1 * chord;
              // The start tangent must be parallel to the chord, in either sense, but the two end
              // tangents must agree in sense as well: opposite ones give 1 - (-1) = 2 and are
              // refused. Only the two ends are sampled.
              if (1 - along * along >= epsilon * epsilon || 1 - u1 * u2 >= epsilon) return E_FAIL;
              direction = u1;
              if (curve) *curve = nullptr;
              if (limits) *limits = range;
              if (revolution) *revolution = elementary;
              return S_OK;
            },
            QRV_HERE) == S_OK;
    // Failing here just means that the face is not ruled, so the pending error is taken away and
    // does not surface in a later operation.
    if (!ruled) QRVError::TakePendingError();
    // The first elementary surface settles the answer; the one beneath is tried only if the face's
    // own surface is not elementary.
    return ruled;
  }
  return 0;
}

unsigned char QRVSmFoldUnfoldFace::IsSameRuledDirectionFace(const QRVMathVector& direction, QRVSurface*,
                                                            QRVCell* cell) const {
  QRVMathVector other;
  // A cell that is not a face becomes null in the cast, and IsRuledFace answers 0 for it.
  if (!IsRuledFace(dynamic_cast<QRVFace*>(cell), other)) return 0;
  return IsParallel(direction, other);
}

unsigned char QRVSmFoldUnfoldFace::IsSameLine(const QRVMathPoint& p1, const QRVMathVector& d1,
                                              const QRVMathPoint& p2, const QRVMathVector& d2) const {
  if (!IsParallel(d1, d2)) return 0;
  QRVMathVector gap = p2 - p1;
  // Points that coincide give no direction to compare, and parallel directions are then enough.
  // Otherwise the gap must run along the line: with direction (0, 0, 1) from the origin, the point
  // (0, 0, 5) is on the same line and (1, 0, 5) is not.
  if (gap.Norm() <= GetResolution(0)) return 1;
  gap.Normalize();
  return IsParallel(gap, d1);
}

// The search spreads outward in waves from the faces that bound _face. It continues only through
// accepted faces, those in the given cells with the same ruling direction, so a matching face that
// lies behind a rejected one is not reached that way. _face itself is not in the result. If it is
// not ruled, the call fails with an empty list.
HRESULT QRVSmFoldUnfoldFace::GetSameRuledDirectionFaces(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                        QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  QRVMathVector direction;
  if (!IsRuledFace(_face, direction)) return E_FAIL;
  QRVSmBody tool(body, GetConfig());
  QRVListPtrQRVFace around;
  tool.GetBoundingFaces(_face, around);
  QRVListPtrQRVCell visited, candidates;
  visited.Append(_face);
  // Faces are marked as visited when they are queued, before they are tested, so a face reached
  // from two sides is tested and added once, and the loop is sure to end.
  for (QRVFace* face : around) visited.Append(face), candidates.Append(face);
  while (!candidates.IsEmpty()) {
    QRVListPtrQRVCell next;
    for (QRVCell* candidate : candidates) {
      if (!cells.Contains(candidate) || !IsSameRuledDirectionFace(direction, nullptr, candidate)) continue;
      faces.Append(candidate);
      QRVListPtrQRVFace beyond;
      tool.GetBoundingFaces(candidate, beyond);
      for (QRVFace* face : beyond)
        if (!visited.Contains(face)) visited.Append(face), next.Append(face);
    }
    candidates = next;
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldFace::GetSameSideNeighborFaces(QRVFace* face, const QRVListPtrQRVCell& excluded,
                                                      QRVBody* body, QRVListPtrQRVCell& outer,
                                                      QRVListPtrQRVCell& inner) const {
  outer.RemoveAll();
  inner.RemoveAll();
  if (!face) return E_FAIL;
  const QRVSmFaceType type = FaceTypeOf(face);
  QRVSmBody tool(body, GetConfig());
  for (QRVLoop* loop : face->GetLoops()) {
    if (!loop) continue;
    QRVListPtrQRVCell gathered;
    for (int i = 1; i <= loop->GetCellCount(); ++i) {
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(loop->GetCell(i), around);
      for (QRVCell* cell : around)
        if (cell != face && !gathered.Contains(cell)) gathered.Append(cell);
    }
    // The loop whose location is 1 fills the outer list; the others, such as holes, share the
    // inner one. A neighbour that touches both kinds of loop can appear in both lists, but only
    // once in each.
    QRVListPtrQRVCell& target = loop->GetLocation() == 1 ? outer : inner;
    for (QRVCell* cell : gathered) {
      auto* neighbour = dynamic_cast<QRVFace*>(cell);
      if (neighbour && !excluded.Contains(cell) && FaceTypeOf(neighbour) == type && !target.Contains(cell))
        target.Append(cell);
    }
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldFace::GetNeighborFaces(QRVFace* face, const QRVListPtrQRVCell& excluded, QRVBody* body,
                                              QRVListPtrQRVCell& outer, QRVListPtrQRVCell& inner) const {
  // The face is first exchanged for the one on the skin side. If there is none, the null face
  // makes the call fail with both lists emptied.
  return GetSameSideNeighborFaces(GetFaceOnSkin(face), excluded, body, outer, inner);
}

// The result follows the order of the first list and is appended, so what the caller already had
// in it stays.
void QRVSmFoldUnfoldFace::GetListsCommonCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                              QRVListPtrQRVCell& common) {
  for (QRVCell* cell : first)
    if (second.Contains(cell)) common.Append(cell);
}

void QRVSmFoldUnfoldFace::AddCellsListInEdgesList(const QRVListPtrQRVCell& cells, QRVListPtrQRVEdge& edges) {
  // Cells that are not edges are left out without an error.
  for (QRVCell* cell : cells)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.Append(edge);
}

void QRVSmFoldUnfoldFace::AddEdgesListInCellsList(const QRVListPtrQRVEdge& edges, QRVListPtrQRVCell& cells) {
  for (QRVEdge* edge : edges) cells.Append(edge);
}

// If the cell has no data of its own and is a face, the data of its linked face is used instead.
// IsImpactedFacesCanBeUnfold holds the result in a unique_ptr: the caller owns it and must delete
// it.
QRVZLPUnfoldData* QRVSmFoldUnfoldFace::GetCellUnfoldData(QRVCell* cell) {
  if (!cell) return nullptr;
  if (QRVZLPUnfoldData* data = QRVZLPManageUnfoldData::GetUnfoldDataOnCell(cell)) return data;
  QRVFace* linked = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetLinkedFace(face, linked);
  return linked ? QRVZLPManageUnfoldData::GetUnfoldDataOnCell(linked) : nullptr;
}

unsigned char QRVSmFoldUnfoldFace::IsImpactedFacesCanBeUnfold(const QRVListPtrQRVCell& cells) {
  // An empty list answers 0, not 1. Otherwise the first cell without data, or with data of another
  // type than 4, ends the test.
  if (cells.IsEmpty()) return 0;
  for (QRVCell* cell : cells) {
    std::unique_ptr<QRVZLPUnfoldData> data(GetCellUnfoldData(cell));
    if (!data || data->GetType() != 4) return 0;
  }
  return 1;
}

unsigned char QRVSmFoldUnfoldFace::IsFullUnfold() { return FullUnfoldFlange.IsOn(); }
unsigned char QRVSmFoldUnfoldFace::IsRemoveFaceMode() {
  return QRVSheetMetal::IsActive("QRVZLPFoldUnfoldRemoveFaceMode");
}
unsigned char QRVSmFoldUnfoldFace::IsRuledModeAllowed() {
  return QRVSheetMetal::IsActive("QRVZLPFoldUnfoldRuledSurfaceMode");
}
unsigned char QRVSmFoldUnfoldFace::IsConicalModeAllowed() { return !NoConicalMode.IsOn(); }

// There are three ranges: below level 224 it is off; from release-20 level 264 it is on whatever
// the settings; in between, either the sheet metal setting or the environment switch turns it on.
unsigned char QRVSmFoldUnfoldFace::IsDoubleShapeActivated() const {
  if (GetConfigLevel() < DoubleShapeLevel) return 0;
  if (GetConfigLevelFromR20() >= DoubleShapeStoredFromR20 ||
      QRVSheetMetal::IsActive("QRVZLPFoldUnfoldImprovement"))
    return 1;
  return FoldUnfoldImprovement.IsOn();
}

// From release-20 level 264 the double shape is no longer stored apart, whatever an older summary says.
unsigned char QRVSmFoldUnfoldFace::IsNeedDoubleShapeStoreConfig() const {
  if (GetConfigLevelFromR20() >= DoubleShapeStoredFromR20) return 0;
  if (!IsDoubleShapeActivated()) return 0;
  if (!GetConfig()) return 1;
  // With a configuration, separate storing is needed only while the improvement's modification
  // level has not been recorded in it, that is, while it is 0 or less. Without one, the answer
  // above is yes.
  return GetConfig()->GetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2) <= 0;
}

unsigned char QRVSmFoldUnfoldFace::IsImprovementModificationLevel() const {
  return GetConfig() && GetConfig()->GetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2) > 0;
}

void QRVSmFoldUnfoldFace::KBWDump(QRVKBWOutput& output) const {
  output << "---- Dump Fold Unfold Face ---- " << "\n";
  DumpValues(output);
  output << "---- End Dump Fold Unfold Face ---- " << "\n";
}

void QRVSmFoldUnfoldFace::Dump(QRVKBWOutput&) const {}

void QRVSmFoldUnfoldFace::DumpValues(QRVKBWOutput& output) const {
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_face, "Fold Unfold Face");
  message.AddFaceType(_skinSide, "Skin");
  message.AddString(GetFoldModeTypeMessage(_mode));
  message.AddValuesCellsList(_valuesCells, "ValuesCellsList");
  output << message.GetMessage().Std();
}

std::string QRVSmFoldUnfoldFace::GetFoldModeMessage(int foldMode) {
  std::string text = "Fold Type : ";
  if (foldMode == NormalMode) text += "Normal";
  if (foldMode == FixRadiusMode) text += "Fix Radius";
  if (foldMode == MoveRadiusMode) text += "Move Radius";
  return text;
}

// The names of the set bits are joined in table order: 5, which is 1 and 4, gives "Ruled Surface |
// Both Direction". The text is "Not Defined" when no bit of the table is set.
std::string QRVSmFoldUnfoldFace::GetFoldModeTypeMessage(std::uint16_t bits) {
  std::string text = "Fold Unfold Mode : ";
  bool first = true;
  for (const auto& [bit, name] : ModeNames) {
    if (!(bits & bit)) continue;
    if (!first) text += " | ";
    text += name;
    first = false;
  }
  if (first) text += "Not Defined";
  return text;
}

void QRVSmFoldUnfoldFace::StreamFoldMode(QRVKBWStream& stream, int foldMode) {
  stream.WriteShort(foldMode == FixRadiusMode || foldMode == MoveRadiusMode ? foldMode : 0);
}

int QRVSmFoldUnfoldFace::UnStreamFoldMode(QRVKBWStream& stream) {
  std::int16_t value = 0;
  stream.ReadShort(value);
  // A stored value other than the two radius modes is read as NormalMode and does not fail the
  // load.
  return value == FixRadiusMode || value == MoveRadiusMode ? value : static_cast<int>(NormalMode);
}

void QRVSmFoldUnfoldFace::StreamFoldModeType(QRVKBWStream& stream, std::uint16_t bits) {
  // The bits pass through a signed short and are cast back on reading, so the highest bit survives
  // too: 32768 is stored as -32768 and comes back as 32768.
  stream.WriteShort(static_cast<std::int16_t>(bits));
}

std::uint16_t QRVSmFoldUnfoldFace::UnStreamFoldModeType(QRVKBWStream& stream) {
  std::int16_t value = 0;
  stream.ReadShort(value);
  return static_cast<std::uint16_t>(value);
}

// The record holds the face, the side as -1, 0 or 1, the mode bits and the value items. UnStream
// reads them in this order, so both must change together.
void QRVSmFoldUnfoldFace::Stream(QRVKBWStream& stream) const {
  StreamGeometry(stream, _face);
  stream.WriteShort(_skinSide == QRVSmBottomFace ? -1 : _skinSide == QRVSmTopFace ? 1 : 0);
  StreamFoldModeType(stream, _mode);
  QRVSmStream(0).StreamValuesCellsList(stream, _valuesCells);
}

void QRVSmFoldUnfoldFace::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                   QRVSoftwareConfiguration* configuration, short version) {
  _mode = 0;
  // Without a factory nothing is read and the configuration is not set; only the mode has been
  // cleared.
  if (!factory) return;
  QRVGeometry* object = UnStreamGeometry(stream, factory);
  auto* face = dynamic_cast<QRVFace*>(object);
  if (object && !face) stream.Refuse("a fold/unfold face tag that names no face");
  _face = face;
  if (_face) QRVKBWDebug::PutColor(_face, 15, 0, 0);
  std::int16_t side = 0;
  stream.ReadShort(side);
  // A stored 0 leaves the skin side as it was.
  if (side == -1) _skinSide = QRVSmBottomFace;
  if (side == 1) _skinSide = QRVSmTopFace;
  // Records up to version 5 end after the side, so reading further would consume what follows
  // them. Their mode stays at the 0 set at the start.
  if (version > 5) {
    _mode = UnStreamFoldModeType(stream);
    RemoveValuesCellsList(_valuesCells);
    QRVSmStream(version, factory).UnStreamValuesCellsList(stream, _valuesCells);
  }
  SetConfig(configuration);
}

// --- intermediate bodies

namespace {
// Runs one host operator in a protected frame and takes its result; a caught error becomes the code.
// The settings are given before the run, and what to read after it.
template <class Operator>
HRESULT RunForResult(Operator* made, QRVBody*& result, const std::function<void(Operator&)>& settings = {},
                     const std::function<void(Operator&)>& after = {}) {
  result = nullptr;
  // The operator belongs to this function from here on and is deleted on every way out, so callers
  // pass a fresh one and keep no pointer to it. A null operator gives E_FAIL.
  std::unique_ptr<Operator> op(made);
  if (!op) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        if (settings) settings(*op);
        op->Run();
        result = op->GetResult();
        // This runs before the result is checked, so the caller's reading takes place even when
        // the operator made no body.
        if (after) after(*op);
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  // An error raised after the result was taken would leave a body beside a failure code. Clearing
  // it keeps the rule that a failed call returns no body.
  if (FAILED(code)) result = nullptr;
  return code;
}
}  // namespace

HRESULT QRVSmFoldUnfoldFace::AssembleBodies(const QRVListPtrQRVBody& bodies,
                                            const QRVListPtrQRVCell& cellsToMerge, const QRVTopData& topData,
                                            QRVBody*& result) const {
  QRVTopData data = topData;
  QRVGeoFactory* factory = GetGeoFactory();
  // Without a face of its own, the object borrows the factory of the first body.
  if (!factory && !bodies.IsEmpty() && bodies[1]) factory = bodies[1]->GetFactory();
  if (!factory) {
    result = nullptr;
    return E_FAIL;
  }
  return RunForResult<QRVHybAssemble>(QRVCreateTopAssemble(factory, &data, bodies), result,
                                      [&](QRVHybAssemble& assemble) {
                                        // The merge is restricted only if the caller named cells;
                                        // an empty list leaves the assembly at its default.
                                        if (!cellsToMerge.IsEmpty()) assemble.SetCellsToMerge(cellsToMerge);
                                      });
}

HRESULT QRVSmFoldUnfoldFace::CreateBodySurf(QRVGeoFactory* factory, const QRVTopData& topData,
                                            QRVSurface* surface, QRVBody*& result) const {
  result = nullptr;
  if (!factory || !surface) return E_FAIL;
  QRVTopData data = topData;
  // The surface's own limits are used, so the skin covers its whole extent and is not trimmed to a
  // face.
  const QRVSurLimits limits = surface->GetLimits();
  return RunForResult<QRVFaceOperator>(QRVCreateTopSkin(factory, &data, surface, &limits), result);
}

// The host's lay-down tells a body laid whole by its analysis; both of its codes for a body that lies
// on the support count.
HRESULT QRVSmFoldUnfoldFace::CreateLayDownBody(QRVGeoFactory* factory, const QRVTopData& topData,
                                               QRVBody* body, QRVBody* support, QRVBody*& result,
                                               unsigned char& laidDownOutside) const {
  result = nullptr;
  laidDownOutside = 0;
  if (!factory || !body || !support) return E_FAIL;
  QRVKBWJournalList* journal = topData.GetJournal();
  // The lay-down writes into a journal of its own, created only if the caller keeps one. It is
  // inserted into the caller's journal after the run, and release() hands it over so that it is
  // not deleted here as well.
  std::unique_ptr<QRVKBWJournalList> own(journal ? new QRVKBWJournalList(topData.GetSoftwareConfiguration())
                                                 : nullptr);
  const QRVTopData data(topData.GetSoftwareConfiguration(), own.get());
  int analysis = 0;
  const HRESULT code = RunForResult<QRVLayDownOperator>(
      new QRVLayDownOperator(factory, &data, body, support, 1), result, {},
      [&](QRVLayDownOperator& layDown) { analysis = layDown.GetAnalysis(); });
  laidDownOutside = analysis == 402 || analysis == 403;
  if (journal && own) journal->InsertJournal(own.release());
  return code;
}

HRESULT QRVSmFoldUnfoldFace::CreateThickBody(QRVGeoFactory* factory, const QRVTopData& topData, double offset,
                                             QRVBody* body, QRVBody*& result) const {
  result = nullptr;
  if (!factory || !body) return E_FAIL;
  return RunForResult<QRVThick>(new QRVThick(&topData, body), result, [&](QRVThick& thick) {
    // Both settings must be in place before the run, so they go in the settings callback.
    thick.SetFreezeMode(QRVBodyFreezeOff);
    thick.SetDefaultOffsetValue(offset);
  });
}

HRESULT QRVSmFoldUnfoldFace::IntersectSurf(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* first,
                                           QRVBody* second, QRVBody*& result) const {
  result = nullptr;
  if (!factory || !first || !second) return E_FAIL;
  return RunForResult<QRVHybIntersect>(QRVCreateTopIntersect(factory, &topData, first, second), result);
}

HRESULT QRVSmFoldUnfoldFace::InvertBody(QRVGeometry* object) {
  auto* body = dynamic_cast<QRVBody*>(object);
  if (!body) return E_FAIL;
  // The body is changed in place, and only its shells are turned. A body without shells is left as
  // it is and still gives S_OK.
  for (QRVDomain* domain : body->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shell->Invert();
  return S_OK;
}

HRESULT QRVSmFoldUnfoldFace::LyingShapesEdges(QRVGeoFactory* factory, const QRVTopData& topData,
                                              QRVBody* body, QRVBody* shapes, const QRVListPtrQRVCell& cells,
                                              QRVBody*& result) const {
  result = nullptr;
  if (!factory || !body || !shapes) return E_FAIL;
  QRVTopData data = topData;
  QRVSmMerge* made = QRVSmCreateMerge(factory, &data, QRVBody_var(shapes), QRVBody_var(body), cells, 1);
  QRVListPtrQRVCell lying;
  const HRESULT code = RunForResult<QRVSmMerge>(
      made, result, [](QRVSmMerge& merge) { merge.SetFreezeMode(QRVBodyFreezeOff); },
      [&](QRVSmMerge& merge) { merge.GetLyingOnEdges(lying); });
  if (FAILED(code)) return code;
  // Each requested cell must have found an edge to lie on. If 3 were given and 2 edges came back,
  // the merged body is dropped and the call fails, although the merge itself succeeded.
  if (lying.Size() != cells.Size()) {
    result = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

unsigned char QRVSmFoldUnfoldFace::IsIntersecting(QRVBody* first, QRVBody* second, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!first || !second) return 0;
  QRVBody* intersection = nullptr;
  const HRESULT code =
      IntersectSurf(first->GetFactory(), QRVTopData(GetConfig(), nullptr), second, first, intersection);
  if (FAILED(code) || !intersection) {
    // Here a failed intersection means the same as none, so the pending error is taken and the
    // answer is 0.
    QRVError::TakePendingError();
    return 0;
  }
  // A caller that asked for the intersection receives the body. Otherwise it is removed from the
  // factory, so that a plain test leaves no body behind.
  if (result)
    *result = intersection;
  else
    first->GetFactory()->Remove(intersection);
  return 1;
}
