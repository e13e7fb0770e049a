/*
 * Works out what a bend covers in a sheet metal part: its faces in the folded and flat views, the
 * supports on its two sides, and its axis, lines, angle, radius and orientation. Update drives the
 * rest: it refreshes the faces, carries the supports into the new context and the flat view,
 * splits off face groups with other data as additional bends, repairs the supports and then
 * computes the data. The extensions and bodies given to SetBodies must be in place before cells
 * are matched between the bend's own views. List positions count from 1.
 */
#include "QRVStmTechnologicalBend.h"

#include <algorithm>
#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTechnologicalDataTools.h"
#include "QRVStmBendFaces.h"
#include "QRVStmTechnologicalBendAttr.h"

QRVStmTechnologicalBend::QRVStmTechnologicalBend(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalRevol(feature) {}

using namespace QRVStmBendFaces;

HRESULT QRVStmTechnologicalBend::GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports1,
                                             QRVListPtrQRVCell& supports2) const {
  return QRVStmGetSupports(_supports.At(SelectView(viewName)), supports1, supports2);
}

// Supports are matched by position: the cell at position 3 gets entry 3 of both lists. If the cell
// is not in the view or either list is too short, E_FAIL comes back and the outputs are untouched.
HRESULT QRVStmTechnologicalBend::GetSupports(const QRVUnicodeString& viewName, QRVCell* cell,
                                             QRVCell*& support1, QRVCell*& support2) const {
  const Supports* supports = _supports.At(SelectView(viewName));
  if (!supports) return E_FAIL;
  const QRVListPtrQRVCell& cells = SelectView(viewName) == 2 ? FoldedCells() : FlatCells();
  const int i = cells.Locate(cell);
  if (i < 1 || i > supports->first.Size() || i > supports->second.Size()) return E_FAIL;
  support1 = supports->first[i];
  support2 = supports->second[i];
  return S_OK;
}

HRESULT QRVStmTechnologicalBend::SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& list1,
                                             const QRVListPtrQRVCell& list2) {
  return QRVStmAddSupports(_supports.At(SelectView(viewName)), list1, list2);
}

// Puts the supports at the position the cell has in its view, so that GetSupports finds them under
// the same index. A null support leaves its list as it is. For a cell at position 3 a list needs
// at least 2 entries, since an insertion may follow the last entry but not leave a gap.
HRESULT QRVStmTechnologicalBend::SetSupports(const QRVUnicodeString& viewName, QRVCell* cell,
                                             QRVCell* support1, QRVCell* support2) {
  Supports* supports = _supports.At(SelectView(viewName));
  if (!supports) return E_FAIL;
  const QRVListPtrQRVCell& cells = SelectView(viewName) == 2 ? FoldedCells() : FlatCells();
  const int i = cells.Locate(cell);
  if (i < 1) return E_FAIL;
  // Both lists must reach the position before anything is inserted.
  if ((support1 && supports->first.Size() < i - 1) || (support2 && supports->second.Size() < i - 1))
    return E_FAIL;
  if (support1) supports->first.InsertAt(i, support1);
  if (support2) supports->second.InsertAt(i, support2);
  return S_OK;
}

// Clears the supports along with the cells because the two are matched by position; leftovers
// would attach to the next cells. This happens even when the base call fails.
HRESULT QRVStmTechnologicalBend::RemoveAllCell(const QRVUnicodeString& viewName) {
  const HRESULT rc = QRVStmTechnologicalProcess::RemoveAllCell(viewName);
  if (Supports* supports = _supports.At(SelectView(viewName))) {
    supports->first.RemoveAll();
    supports->second.RemoveAll();
  }
  return rc;
}

// Copies from this object into a new bend, view by view; baseObject only has its kind tested here
// before it goes on to the base class. The base call comes last because it receives the new bend
// through clone.
HRESULT QRVStmTechnologicalBend::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                       QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalBend")) return E_FAIL;
  auto* bend = new QRVStmTechnologicalBend(feature);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const Supports* supports = _supports.At(SelectView(view));
    bend->SetSupports(view, supports->first, supports->second);
    const PerView* own = View(view);
    bend->SetAxis(view, own->axis);
    bend->SetIML(view, own->iml);
    bend->SetOML(view, own->oml);
    bend->SetBTL(view, own->btl);
  }
  bend->SetAngle(GetAngle());
  double r1 = 0, r2 = 0;
  GetRadius(r1, r2);
  bend->SetRadius(r1, r2);
  bend->SetKFactor(GetKFactor());
  bend->SetOrientation(GetOrientation());
  bend->SetDraftingMode(GetDraftingMode());
  clone = bend;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

// Empties both views first, so that no support of the old state stays behind. A process that is
// not a bend is accepted, but then no supports are copied. A null process ends in E_FAIL, with the
// supports already cleared.
HRESULT QRVStmTechnologicalBend::ReplacedBy(QRVStmTechnologicalProcess* other) {
  RemoveAllCell(QRVFoldedView);
  RemoveAllCell(QRVFlatView);
  const HRESULT rc = QRVStmTechnologicalProcess::ReplacedBy(other);
  if (FAILED(rc) || !other) return FAILED(rc) ? rc : E_FAIL;
  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(other);
  if (!bend) return S_OK;
  HRESULT last = S_OK;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell s1, s2;
    bend->GetSupports(view, s1, s2);
    last = SetSupports(view, s1, s2);
  }
  SetDraftingMode(bend->GetDraftingMode());
  return last;
}

// Replaces each support by the new cell at the same position: with old cells A, B and new cells C,
// D, a support B becomes D. Each new list must be at least as long as its old one. Supports that
// are not among the old cells stay.
HRESULT QRVStmTechnologicalBend::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                             const QRVListPtrQRVCell& oldFlat,
                                             const QRVListPtrQRVCell& newFolded,
                                             const QRVListPtrQRVCell& newFlat) {
  const HRESULT rc = QRVStmTechnologicalRevol::UpdateCells(oldFolded, oldFlat, newFolded, newFlat);
  if (FAILED(rc)) return rc;
  auto substitute = [](QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& from,
                       const QRVListPtrQRVCell& to) {
    for (int i = 1; i <= supports.Size(); ++i)
      if (const int k = from.Locate(supports[i]); k > 0) supports[i] = to[k];
  };
  substitute(_supports.folded.first, oldFolded, newFolded);
  substitute(_supports.folded.second, oldFolded, newFolded);
  substitute(_supports.flat.first, oldFlat, newFlat);
  substitute(_supports.flat.second, oldFlat, newFlat);
  return S_OK;
}

// With ownScope the two features are ignored, so callers pass null for them, and the scopes come
// from the extensions kept by SetBodies. If cells were given and the result did not grow, the call
// fails, while an empty input succeeds.
HRESULT QRVStmTechnologicalBend::UpdateCellsInDualView(const QRVListPtrQRVCell& cells,
                                                       QRVListPtrQRVCell& result,
                                                       const QRVISpecObject_var& from,
                                                       const QRVISpecObject_var& to, bool ownScope) {
  if (!ownScope) return QRVStmTechnologicalProcess::UpdateCellsInDualView(cells, result, from, to, false);
  // The bend's own views: the result scopes of its extensions, narrowed by the side faces around.
  QRVBrpScope* foldedScope = _foldedExtension ? QRVMfGNServices::GetScope(_foldedExtension.Get()) : nullptr;
  QRVBrpScope* flatScope = _flatExtension ? QRVMfGNServices::GetScope(_flatExtension.Get()) : nullptr;
  if (!foldedScope || !flatScope) return E_FAIL;
  const int before = result.Size();
  for (int i = 1; i <= cells.Size(); ++i) {
    QRVListPtrQRVCell found;
    GetCellsOfSameLabel(cells[i], foldedScope, flatScope, found, _foldedBody, _flatBody);
    QRVStmAppendNew(result, found);
  }
  return cells.Size() && result.Size() == before ? E_FAIL : S_OK;
}

HRESULT QRVStmTechnologicalBend::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamProcessInKBWAttribute(attribute);
  if (FAILED(revol)) return revol;
  auto* bend = dynamic_cast<QRVStmTechnologicalBendAttr*>(attribute);
  if (!bend) return E_FAIL;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell supports1, supports2;
    GetSupports(view, supports1, supports2);
    bend->SetSupports(view, supports1, supports2);
  }
  return S_OK;
}

HRESULT QRVStmTechnologicalBend::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevol::StreamKBWAttributeInProcess(attribute);
  if (FAILED(revol)) return revol;
  const auto* bend = dynamic_cast<const QRVStmTechnologicalBendAttr*>(attribute);
  if (!bend) return E_FAIL;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell supports1, supports2;
    bend->GetSupports(view, supports1, supports2);
    SetSupports(view, supports1, supports2);
  }
  return S_OK;
}

// Depends on an earlier Update, which fills the widened lists used here. The flat faces of the
// bend and of its second side form the result, those of the first side the input.
HRESULT QRVStmTechnologicalBend::GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces,
                                                         QRVListPtrQRVCell& inputFaces) {
  resultFaces.RemoveAll();
  inputFaces.RemoveAll();
  resultFaces.Append(_supports.flat.secondWidened);
  resultFaces.Append(FlatWidened());
  inputFaces.Append(_supports.flat.firstWidened);
  return S_OK;
}

void QRVStmTechnologicalBend::SetBodies(const QRVISpecObject_var& foldedExtension, QRVBody* foldedBody,
                                        const QRVISpecObject_var& flatExtension, QRVBody* flatBody) {
  _foldedExtension = foldedExtension;
  _flatExtension = flatExtension;
  _foldedBody = foldedBody;
  _flatBody = flatBody;
}

// The namespace has to be spelled out, since this member function would otherwise hide the
// function called here.
void QRVStmTechnologicalBend::ApplySideRule(QRVListPtrQRVCell& list, QRVListPtrQRVCell& widened) const {
  QRVStmBendFaces::ApplySideRule(list, widened, _topSide);
}

namespace {

// The faces around the cells in the body, less the cells.
QRVListPtrQRVCell Around(const QRVListPtrQRVCell& cells, QRVBody* body) {
  QRVListPtrQRVCell around;
  if (!body) return around;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) continue;
    const QRVListPtrQRVCell neighbours = cells[i]->GetNeighbours(body);
    for (int k = 1; k <= neighbours.Size(); ++k)
      if (AsFace(neighbours[k]) && !cells.Contains(neighbours[k]) && !around.Contains(neighbours[k]))
        around.Append(neighbours[k]);
  }
  return around;
}

// Keeps the supports that are still among the candidates. When there were supports and none
// survive, the candidates of bottom or top type take their place. Supports A, B with candidates B,
// C give B; with candidates C, D they give whichever of those is a top or bottom face. An empty
// list stays empty, and without candidates nothing changes.
void Repair(QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& candidates) {
  if (!candidates.Size()) return;
  const bool wasEmpty = supports.Size() == 0;
  QRVListPtrQRVCell kept;
  for (int i = 1; i <= supports.Size(); ++i)
    if (candidates.Contains(supports[i])) kept.Append(supports[i]);
  if (!kept.Size() && !wasEmpty)
    for (int i = 1; i <= candidates.Size(); ++i) {
      QRVSmFaceType type = QRVSmNoFaceType;
      if (QRVFace* face = AsFace(candidates[i]); face &&
                                                 SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
                                                 (type == QRVSmBottomFace || type == QRVSmTopFace))
        kept.Append(face);
    }
  supports = kept;
}

}  // namespace

HRESULT QRVStmTechnologicalBend::CheckAndRepairInconsistencies() {
  if (!_foldedBody) return E_FAIL;
  const QRVListPtrQRVCell f = Around(FoldedCells(), _foldedBody);
  QRVListPtrQRVCell p = Around(FlatCells(), _flatBody);
  // When the flat body gives no neighbours, the folded ones are carried over to the flat view
  // instead.
  if (!p.Size())
    QRVStmTechnologicalProcess::UpdateCellsInDualView(f, p, _foldedExtension, _flatExtension, false);
  // The order matters: the second lists are checked against first lists that are already repaired.
  // Taking the opposite supports out of the candidates keeps one face from being chosen for both
  // sides.
  Repair(_supports.folded.first, Without(f, _supports.folded.second));
  Repair(_supports.flat.first, Without(p, _supports.flat.second));
  Repair(_supports.folded.second, Without(f, _supports.folded.first));
  Repair(_supports.flat.second, Without(p, _supports.flat.first));
  return S_OK;
}

// Moves the bend from oldFeature to newFeature. The flat and widened lists are emptied because
// they are derived again, whereas the folded supports are kept as the source of the new ones. If
// the base returns S_FALSE, the folded supports are cleared as well and the update ends early.
// With skipData the numerical part is left out.
HRESULT QRVStmTechnologicalBend::Update(const QRVISpecObject_var& newFeature,
                                        const QRVISpecObject_var& oldFeature, bool skipData) {
  if (!newFeature || !oldFeature) return E_FAIL;
  FlatCells().RemoveAll();
  _supports.flat.first.RemoveAll();
  _supports.flat.second.RemoveAll();
  FoldedWidened().RemoveAll();
  FlatWidened().RemoveAll();
  _topSide = false;
  HRESULT rc = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, skipData);
  if (FAILED(rc)) return rc;
  if (rc == S_FALSE) {
    _supports.folded = Supports();
    return S_FALSE;
  }
  FoldedWidened() = Widen(FoldedCells());
  // Bottom faces stand for the bend when there are some. Without them all the widened faces are
  // kept and _topSide is set, which ApplySideRule later uses for the supports.
  if (const QRVListPtrQRVCell bottoms = OfType(FoldedWidened(), QRVSmBottomFace); bottoms.Size()) {
    FoldedCells() = bottoms;
  } else {
    FoldedCells() = FoldedWidened();
    _topSide = true;
  }
  FlatWidened() = Widen(FlatCells());
  const QRVListPtrQRVCell flatBottoms = OfType(FlatWidened(), QRVSmBottomFace);
  // The flat view follows the side of the folded one: once _topSide is set, top faces are used
  // even if flat bottom faces exist.
  FlatCells() = flatBottoms.Size() && !_topSide ? flatBottoms : OfType(FlatWidened(), QRVSmTopFace);

  QRVISpecObject_var previousFolded, folded, flat;
  QRVBody_var previousBody, foldedBody, flatBody;
  if (!ViewOf(oldFeature, QRVFoldedView, previousFolded, previousBody) ||
      !ViewOf(newFeature, QRVFoldedView, folded, foldedBody))
    return E_FAIL;
  ViewOf(newFeature, QRVFlatView, flat, flatBody);
  SetBodies(folded, foldedBody.Get(), flat, flatBody.Get());

  // The supports still come from the old feature, so they are moved to the new folded view before
  // the side rule and the flat view use them. Anything but S_OK stops the update, S_FALSE
  // included.
  rc = UpdateCellsInContext(_supports.folded.first, previousFolded, folded);
  if (rc != S_OK) {
    _supports.folded.second.RemoveAll();
    return rc;
  }
  rc = UpdateCellsInContext(_supports.folded.second, previousFolded, folded);
  if (rc != S_OK) return rc;
  ApplySideRule(_supports.folded.first, _supports.folded.firstWidened);
  ApplySideRule(_supports.folded.second, _supports.folded.secondWidened);
  // With ownScope false the base class matches the cells between the two extensions. The flat
  // supports were emptied above, so they are rebuilt from the folded ones here.
  rc = UpdateCellsInDualView(_supports.folded.first, _supports.flat.first, _foldedExtension, _flatExtension,
                             false);
  if (FAILED(rc)) return rc;
  rc = UpdateCellsInDualView(_supports.folded.second, _supports.flat.second, _foldedExtension, _flatExtension,
                             false);
  if (FAILED(rc)) return rc;
  ApplySideRule(_supports.flat.first, _supports.flat.firstWidened);
  ApplySideRule(_supports.flat.second, _supports.flat.secondWidened);

  QRVListPtrQRVCell takenFolded, takenFlat;
  // A single face cannot split, so the search needs at least two. The additional bends take over
  // the drafting settings, and their cells are noted so that they can leave this bend.
  if (!IsIgnoreAdditionalProcess() && FoldedCells().Size() >= 2) {
    QRVListPtrQRVIStmTechnologicalProcess found;
    rc = SearchAdditionnalProcesses(found);
    if (FAILED(rc)) return rc;
    for (int i = 1; i <= found.Size(); ++i) {
      if (auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(found[i].Get())) {
        if (IsIgnoreData()) bend->SetIgnoreData();
        bend->SetDraftingMode(GetDraftingMode());
        bend->SetOrderProcessDraftingMode(GetOrderProcessDraftingMode());
        bend->GetCells(QRVFoldedView, takenFolded);
        bend->GetCells(QRVFlatView, takenFlat);
      }
      AppendAdditionalProcess(found[i]);
    }
  }
  // Sizes are noted before the removal, so that a view that was empty from the start passes, while
  // one that loses its last cell to the additional bends fails.
  const bool hadFolded = FoldedCells().Size() > 0, hadFlat = FlatCells().Size() > 0;
  FoldedCells() = Without(FoldedCells(), takenFolded);
  FlatCells() = Without(FlatCells(), takenFlat);
  if ((hadFolded && !FoldedCells().Size()) || (hadFlat && !FlatCells().Size())) return E_FAIL;
  rc = CheckAndRepairInconsistencies();
  if (FAILED(rc)) return rc;
  // Data come last because ComputeData builds them from the final cells and supports. S_FALSE from
  // it does not count as a failure, and additional processes marked inconsistent are skipped.
  if (!IsIgnoreData() && !skipData) {
    if (FAILED(ComputeData(newFeature, oldFeature))) return E_FAIL;
    for (int i = 1; i <= AdditionalProcesses().Size(); ++i) {
      auto* process = dynamic_cast<QRVStmTechnologicalProcess*>(AdditionalProcesses()[i].Get());
      if (process && process->IsConsistant() && FAILED(process->ComputeData(newFeature, oldFeature)))
        return E_FAIL;
    }
  }
  return S_OK;
}

namespace {

constexpr double kResolution = 0.001;

struct FaceData {
  double angle = 0;
  double radius = 0;
  QRVMathPoint origin;
  QRVMathDirection direction;
  bool revolution = false;
};

// Bridges the types of the tools call and FaceData. The direction starts as (0, 0, 1), so that a
// call that does not set it still leaves a non-null vector to convert. The return code is passed
// on because callers treat S_FALSE as a face without data.
HRESULT RetrieveFaceNumericalData(QRVFace* face, const QRVSmTechnologicalDataTools& tools, FaceData& data) {
  QRVMathVector direction(0, 0, 1);
  unsigned char revolution = 0;
  const HRESULT rc =
      tools.RetrieveFaceNumericalData(face, data.angle, data.radius, data.origin, direction, revolution);
  data.direction = direction;
  data.revolution = revolution != 0;
  return rc;
}

// Ignores the sense of the axes: 1 - dot * dot is the squared sine of the angle between them, so
// opposite directions, with dot = -1, also give 0. Points of one axis may lie apart, and then the
// line between them must run along d1. Points within t of each other are accepted before that,
// since they give no reliable direction.
bool IsSameAxis(double t, const QRVMathPoint& p1, const QRVMathDirection& d1, const QRVMathPoint& p2,
                const QRVMathDirection& d2) {
  const double dot = d1 * d2;
  if (!(1 - dot * dot < t * t)) return false;
  if (p1.SquareDistanceTo(p2) <= t * t) return true;
  const double along = QRVMathDirection(p1 - p2) * d1;
  return 1 - along * along < t * t;
}

bool IsEdgesParallelToAxis(double t, const QRVMathDirection& d, const QRVListPtrQRVCell& edges) {
  if (!edges.Size()) return false;
  bool answer = true;
  for (int i = 1; i <= edges.Size() && answer; ++i) {
    auto* edge = edges[i] && edges[i]->GetDimension() == 1 ? dynamic_cast<QRVEdge*>(edges[i]) : nullptr;
    if (!edge) continue;
    answer = false;
    const QRVMathDirection t1 = edge->GetTangent(edge->GetParam(QRVEdge::Start));
    const QRVMathDirection t2 = edge->GetTangent(edge->GetParam(QRVEdge::End));
    if (!(t > 1 - t1 * t2)) continue;
    const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
    const QRVMathDirection c(b - a);
    if (t > 1 - c * t2) {
      const double along = t1 * d;
      answer = t * t > 1 - along * along;
    }
  }
  return answer;
}

// The data of a face and of the faces that continue it around the same axis; 1 when none gives data.
HRESULT GetCommonAxisCellsData(QRVCell* cell, const QRVListPtrQRVCell& cells,
                               const QRVListPtrQRVCell& processed, const QRVSmTechnologicalDataTools& tools,
                               double& angle, double& radius, short& orientation, QRVListPtrQRVCell& group) {
  angle = radius = -1;
  orientation = 2;
  group.RemoveAll();
  QRVFace* face = AsFace(cell);
  if (!face) return E_FAIL;
  FaceData own;
  HRESULT rc = RetrieveFaceNumericalData(face, tools, own);
  if (FAILED(rc)) return E_FAIL;
  bool found = false;
  if (rc != S_FALSE) {
    if (FAILED(tools.GiveBendUpDownStatus(face, orientation))) return E_FAIL;
    angle = own.angle;
    radius = own.radius;
    found = true;
  }
  group.Append(face);
  // A face that is not one of revolution has no axis to share, so it stays a group of its own.
  if (!own.revolution) return rc;
  const double t = kResolution;
  for (int i = 1; i <= cells.Size(); ++i) {
    QRVFace* other = AsFace(cells[i]);
    if (!other || processed.Contains(other) || group.Contains(other)) continue;
    FaceData data;
    rc = RetrieveFaceNumericalData(other, tools, data);
    if (FAILED(rc)) return rc;
    if (!data.revolution || rc == S_FALSE) continue;
    found = true;
    // To join, a face needs the same radius, the same axis and a shared edge along that axis with
    // a face already in the group. The angles then add up: faces of 0.5 and 0.7 with radius 3
    // count as one bend of 1.2.
    if (!(std::abs(data.radius - radius) < t)) continue;
    if (!IsSameAxis(t, own.origin, own.direction, data.origin, data.direction)) continue;
    QRVListPtrQRVCell shared;
    for (int k = 1; k <= group.Size() && !shared.Size(); ++k)
      shared = QRVCell::GetCommonCells(group[k], other, 1);
    if (!IsEdgesParallelToAxis(t, own.direction, shared)) continue;
    angle += data.angle;
    group.Append(other);
  }
  return found ? S_OK : S_FALSE;
}

// The largest angle of a group of faces around one axis, the largest radius, the first orientation.
HRESULT GetCellsMaxData(const QRVListPtrQRVCell& cells, const QRVSmTechnologicalDataTools& tools,
                        double& angle, double& radius, short& orientation) {
  angle = radius = -1;
  orientation = 2;
  if (!cells.Size()) return E_FAIL;
  QRVListPtrQRVCell processed;
  bool found = false;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (processed.Contains(cells[i])) continue;
    processed.Append(cells[i]);
    double a = 0, r = 0;
    short o = 2;
    QRVListPtrQRVCell group;
    const HRESULT rc = GetCommonAxisCellsData(cells[i], cells, processed, tools, a, r, o, group);
    if (FAILED(rc)) return E_FAIL;
    if (rc == S_FALSE) continue;
    // Marks the whole group, so that its other faces do not start again with only part of the
    // angle.
    QRVStmAppendNew(processed, group);
    // The two maxima are independent: groups of 1.2 with radius 3 and 0.4 with radius 5 give 1.2
    // and 5.
    angle = std::max(angle, a);
    radius = std::max(radius, r);
    if (orientation == 2) orientation = o;
    found = true;
  }
  return found ? S_OK : S_FALSE;
}

}  // namespace

// Needs folded cells and up to date supports, so Update calls it after the repair. The axes, lines
// and lists of both views are stored only when the build succeeds; otherwise the previous ones
// stay.
HRESULT QRVStmTechnologicalBend::ComputeData(const QRVISpecObject_var& feature,
                                             const QRVISpecObject_var& previous) {
  QRVSmTechnologicalDataTools tools(feature);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration();
  tools.SetSoftwareConfiguration(configuration);
  if (!FoldedCells().Size()) return E_FAIL;
  QRVMathLine foldedAxis, foldedIML, foldedOML, flatAxis, flatIML, flatOML;
  QRVListPtrQRVCell foldedBTL, flatBTL;
  const bool flatActive = GetViewActivity(QRVFlatView);
  const HRESULT rc = tools.BuildFaceGeometricalData(
      FoldedCells(), _supports.folded.first, _supports.folded.second, FlatCells(), _supports.flat.first,
      _supports.flat.second, foldedAxis, foldedIML, foldedOML, foldedBTL, flatAxis, flatIML, flatOML, flatBTL,
      GetDraftingMode(), GetOrderProcessDraftingMode(), 0, flatActive ? 1 : 0);
  if (SUCCEEDED(rc)) {
    SetAxis(QRVFoldedView, foldedAxis);
    SetAxis(QRVFlatView, flatAxis);
    SetIML(QRVFoldedView, foldedIML);
    SetIML(QRVFlatView, flatIML);
    SetOML(QRVFoldedView, foldedOML);
    SetOML(QRVFlatView, flatOML);
    SetBTL(QRVFoldedView, foldedBTL);
    SetBTL(QRVFlatView, flatBTL);
    double angle = -1, radius = -1;
    short orientation = 2;
    // Face data are read on the context, where the cells are.
    QRVSmTechnologicalDataTools context(GetContext());
    context.SetSoftwareConfiguration(configuration);
    GetCellsMaxData(FoldedCells(), context, angle, radius, orientation);
    SetAngle(angle);
    SetRadius(radius, radius);
    SetOrientation(orientation);
    if (flatActive) GenerateCC(feature, _flatBody);
    return rc;
  }
  if (feature && _foldedBody) {
    const QRVIBRepAccess_var access = QRVBRepDecode(FoldedCells()[1], _foldedExtension.Get());
    if (access) {
      const QRVISpecObject_var maker = access->GetMaker();
      // If the build failed and the first cell was made by a feature other than the previous one,
      // the bend is marked inconsistent and S_FALSE is returned, which lets Update go on. In other
      // cases the build's own code goes back.
      if (!(maker == previous)) {
        IsConsistant(false);
        return S_FALSE;
      }
    }
  }
  return rc;
}

namespace {

// The groups of faces that edges join, in the order of their first face.
QRVList<QRVListPtrQRVCell> ConnectedGroups(const QRVListPtrQRVCell& cells) {
  QRVList<QRVListPtrQRVCell> groups;
  QRVListPtrQRVCell placed;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!AsFace(cells[i]) || placed.Contains(cells[i])) continue;
    QRVListPtrQRVCell group{cells[i]};
    placed.Append(cells[i]);
    // The group grows inside this loop and its size is read again at each turn, so faces reached
    // through others are followed too: if A touches B and B touches C, starting from A gathers all
    // three.
    for (int g = 1; g <= group.Size(); ++g)
      for (int k = 1; k <= cells.Size(); ++k)
        if (AsFace(cells[k]) && !placed.Contains(cells[k]) &&
            QRVCell::GetCommonCells(group[g], cells[k], 1).Size()) {
          group.Append(cells[k]);
          placed.Append(cells[k]);
        }
    groups.Append(group);
  }
  return groups;
}

// Gives the angle resolution of the geometry factory, or 0.001 without a first cell or its
// factory. The search applies it to radii as well as angles.
double SplittingTolerance(const QRVListPtrQRVCell& cells) {
  if (cells.Size() && cells[1] && cells[1]->GetFactory())
    return cells[1]->GetFactory()->GetTolerance().GetResolution(QRVTolerance::Angle);
  return 0.001;
}

}  // namespace

// Extends a bend made earlier in the search. CreateAdditionalProcess does not call SetBodies on
// its bends, so the extensions and bodies are looked up here first; matching the faces to the flat
// view needs them.
HRESULT QRVStmTechnologicalBend::AddCells(const QRVListPtrQRVCell& faces, const Supports& folded,
                                          const Supports& flat, const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  if (!_foldedExtension || !_flatExtension) {
    QRVISpecObject_var foldedExtension, flatExtension;
    QRVBody_var foldedBody, flatBody;
    ViewOf(feature, QRVFoldedView, foldedExtension, foldedBody);
    ViewOf(feature, QRVFlatView, flatExtension, flatBody);
    SetBodies(foldedExtension, foldedBody.Get(), flatExtension, flatBody.Get());
  }
  SetCell(QRVFoldedView, faces);
  QRVListPtrQRVCell flatCells;
  const HRESULT rc = UpdateCellsInDualView(FoldedCells(), flatCells, nullptr, nullptr, true);
  if (FAILED(rc)) return rc;
  SetCell(QRVFlatView, flatCells);
  SetSupports(QRVFoldedView, folded.first, folded.second);
  return SetSupports(QRVFlatView, flat.first, flat.second);
}

// Makes a bend for one group of faces. The flat cells are matched by this bend, not the new one,
// because it holds the extensions and bodies.
HRESULT QRVStmTechnologicalBend::CreateAdditionalProcess(const QRVListPtrQRVCell& faces, double angle,
                                                         double radius, short orientation,
                                                         QRVStmTechnologicalBend_var& process) {
  if (!faces.Size() || !_foldedBody || !_flatBody) return E_FAIL;
  auto bend = QRVMake<QRVStmTechnologicalBend>(GetAssociatedFeature());
  bend->SetCell(QRVFoldedView, faces);
  QRVListPtrQRVCell flatCells;
  const HRESULT rc = UpdateCellsInDualView(faces, flatCells, nullptr, nullptr, true);
  if (FAILED(rc)) return rc;
  bend->SetCell(QRVFlatView, flatCells);
  const QRVListPtrQRVCell foldedAround = Around(faces, _foldedBody);
  const QRVListPtrQRVCell flatAround = Around(flatCells, _flatBody);
  // Only supports that touch the new faces pass to the new bend, in the order they had in this
  // one.
  auto among = [](const QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& around) {
    QRVListPtrQRVCell kept;
    for (int i = 1; i <= supports.Size(); ++i)
      if (around.Contains(supports[i])) kept.Append(supports[i]);
    return kept;
  };
  bend->SetSupports(QRVFoldedView, among(_supports.folded.first, foldedAround),
                    among(_supports.folded.second, foldedAround));
  bend->SetSupports(QRVFlatView, among(_supports.flat.first, flatAround),
                    among(_supports.flat.second, flatAround));
  bend->SetKFactor(GetKFactor());
  if (!IsIgnoreData()) {
    QRVSmTechnologicalDataTools tools(GetContext());
    tools.SetSoftwareConfiguration(GetSoftwareConfiguration());
    QRVMathLine foldedAxis, foldedIML, foldedOML, flatAxis, flatIML, flatOML;
    QRVListPtrQRVCell foldedBTL, flatBTL, s1, s2, f1, f2;
    bend->GetSupports(QRVFoldedView, s1, s2);
    bend->GetSupports(QRVFlatView, f1, f2);
    // A failed build still yields a bend, but an inconsistent one, whose data Update does not
    // compute. The angle, radius and orientation come from the caller, which measured them on the
    // group.
    if (FAILED(tools.BuildFaceGeometricalData(faces, s1, s2, flatCells, f1, f2, foldedAxis, foldedIML,
                                              foldedOML, foldedBTL, flatAxis, flatIML, flatOML, flatBTL,
                                              GetDraftingMode(), GetOrderProcessDraftingMode(), 0, 1))) {
      bend->IsConsistant(false);
    } else {
      bend->SetAxis(QRVFoldedView, foldedAxis);
      bend->SetAxis(QRVFlatView, flatAxis);
      bend->SetIML(QRVFoldedView, foldedIML);
      bend->SetIML(QRVFlatView, flatIML);
      bend->SetOML(QRVFoldedView, foldedOML);
      bend->SetOML(QRVFlatView, flatOML);
      bend->SetBTL(QRVFoldedView, foldedBTL);
      bend->SetBTL(QRVFlatView, flatBTL);
      bend->SetAngle(angle);
      bend->SetRadius(radius, radius);
      bend->SetOrientation(orientation);
    }
  }
  process = bend;
  return S_OK;
}

// Compares the connected face groups by angle, radius and orientation. The first group with data
// is the reference and stays with this bend, as do groups that match it. Another group with data
// joins a bend already made that reports the same values, or gets a new one. Groups of angle 1.5,
// 1.5, 0.8 and 0.8, otherwise alike, give one additional bend with the last two groups once its
// data are set.
HRESULT QRVStmTechnologicalBend::SearchAdditionnalProcesses(QRVListPtrQRVIStmTechnologicalProcess& found) {
  const QRVListPtrQRVCell& cells = FoldedCells();
  if (!cells.Size()) return E_FAIL;
  const QRVList<QRVListPtrQRVCell> groups = ConnectedGroups(cells);
  if (!groups.Size()) return E_FAIL;
  if (groups.Size() == 1) return S_OK;
  const double tolerance = SplittingTolerance(cells);
  QRVSmTechnologicalDataTools tools(GetContext());
  tools.SetSoftwareConfiguration(GetSoftwareConfiguration());
  bool reference = false;
  double a0 = 0, r0 = 0;
  short o0 = 2;
  QRVList<QRVStmTechnologicalBend_var> made;
  for (int g = 1; g <= groups.Size(); ++g) {
    double angle = -1, radius = -1;
    short orientation = 2;
    const HRESULT rc = GetCellsMaxData(groups[g], tools, angle, radius, orientation);
    if (FAILED(rc)) return rc;
    if (rc == S_FALSE) continue;
    if (!reference) {
      reference = true;
      a0 = angle, r0 = radius, o0 = orientation;
      continue;
    }
    if (std::abs(angle - a0) <= tolerance && orientation == o0 && std::abs(radius - r0) <= tolerance)
      continue;
    bool added = false;
    for (int k = 1; k <= made.Size() && !added; ++k) {
      double r1 = 0, r2 = 0;
      made[k]->GetRadius(r1, r2);
      // Comparing r2 alone is enough, because CreateAdditionalProcess gives both radii the same
      // value.
      if (std::abs(angle - made[k]->GetAngle()) < tolerance && orientation == made[k]->GetOrientation() &&
          std::abs(radius - r2) < tolerance) {
        const HRESULT added_rc = made[k]->AddCells(groups[g], _supports.folded, _supports.flat, GetContext());
        if (FAILED(added_rc)) return added_rc;
        added = true;
      }
    }
    if (added) continue;
    QRVStmTechnologicalBend_var bend;
    const HRESULT created = CreateAdditionalProcess(groups[g], angle, radius, orientation, bend);
    if (FAILED(created)) return created;
    made.Append(bend);
    found.Append(QRVIStmTechnologicalProcess_var(bend.Get()));
  }
  return S_OK;
}
