/*
 * Holds the stamp data of a sheet-metal process and carries it along when the owning feature is
 * copied, stored or replaced. The same set of values travels through Clone and through the two
 * streaming methods, which exchange it with a QRVStmTechnologicalStampAttr, so a new value has to
 * be added in all three. Update finds the skin face next to the stamp, matches it in the new body
 * and turns the orientation if the side has changed, then has ComputeData judge consistency.
 * GetBTL picks the boundary edges out of the faces of the process.
 */
#include "QRVStmTechnologicalStamp.h"

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmStamp.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapObject.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVZLPTransformation.h"

namespace {

// The view extension of a sheet feature. A feature that is no sheet feature raises the null-object error.
QRVISpecObject_var ViewObject(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// A null face and a failed query both give QRVSmNoFaceType, so callers can compare the result
// without a separate error check. Without a body the overload that needs only the face is asked.
QRVSmFaceType TypeOf(QRVBody* body, QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (!face) return type;
  if (body ? FAILED(QRVSmExtractTools::GetFaceType(body, face, type))
           : FAILED(QRVSmExtractTools::GetFaceType(face, type)))
    return QRVSmNoFaceType;
  return type;
}

bool IsSkin(QRVSmFaceType type) { return type == QRVSmBottomFace || type == QRVSmTopFace; }

}  // namespace

QRVStmTechnologicalStamp::QRVStmTechnologicalStamp(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

QRVStmTechnologicalStamp::~QRVStmTechnologicalStamp() = default;

// The object modeler makes the kind by its name, empty, for a process to be read back into.
extern "C" QRV_EXPORT QRVBaseUnknown* CreateBOAQRVIStmTechnologicalProcessQRVStmTechnologicalStamp() {
  return new QRVStmTechnologicalStamp;
}
static const QRVCreatable<QRVStmTechnologicalStamp> registeredQRVStmTechnologicalStamp(
    CreateBOAQRVIStmTechnologicalProcessQRVStmTechnologicalStamp);

// The identifier is written even when it is empty; E_FAIL then tells the caller that the stamp has
// none.
HRESULT QRVStmTechnologicalStamp::GetProcessId(QRVUnicodeString& identifier) {
  identifier = _identifier;
  return _identifier.GetLength() > 0 ? S_OK : E_FAIL;
}

// False in one case: the feature is a stamp and GetLinkedObject(1, 3) gives something back. A
// feature without the stamp interface is shown.
bool QRVStmTechnologicalStamp::ShowInDrafting() const {
  const QRVISmStamp_var stamp(GetAssociatedFeature().Get());
  if (!stamp) return true;
  return !stamp->GetLinkedObject(1, 3);
}

// baseObject is checked for its kind and passed on to the base; the stamp values come from this
// object.
HRESULT QRVStmTechnologicalStamp::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                        QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalStamp")) return E_FAIL;
  auto* stamp = new QRVStmTechnologicalStamp(feature);
  stamp->_orientation = _orientation;
  stamp->_direction = _direction;
  stamp->_height = _height;
  stamp->_louverAngle2 = _louverAngle2;
  stamp->_nullRadius = _nullRadius;
  stamp->_punchType = _punchType;
  stamp->_heightType = _heightType;
  stamp->_angle = _angle;
  stamp->_filletRadius = _filletRadius;
  stamp->_radius1 = _radius1;
  stamp->_radius2 = _radius2;
  stamp->_louverAngle1 = _louverAngle1;
  stamp->_bridgeLength = _bridgeLength;
  stamp->_bridgeWidth = _bridgeWidth;
  stamp->_diameter = _diameter;
  stamp->_identifier = _identifier;
  // Assigned before the base call, which is handed clone and so works on the stamp just made, not
  // on what the caller passed in.
  clone = stamp;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

HRESULT QRVStmTechnologicalStamp::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  // The cast gives null for a null attribute and for one of another kind, and nothing is written
  // in either case.
  auto* stamp = dynamic_cast<QRVStmTechnologicalStampAttr*>(attribute);
  if (!stamp) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  stamp->SetOrientation(_orientation);
  QRVMathVector direction(_direction.GetX(), _direction.GetY(), _direction.GetZ());
  stamp->SetStampingDirection(direction);
  stamp->SetHeight(_height);
  stamp->SetLouverAngle2(_louverAngle2);
  stamp->SetNullRadius(_nullRadius);
  stamp->SetPunchType(_punchType);
  stamp->SetHeightType(_heightType);
  stamp->SetProcessId(_identifier);
  stamp->SetAngle(_angle);
  stamp->SetFilletRadius(_filletRadius);
  stamp->SetRadius1(_radius1);
  stamp->SetRadius2(_radius2);
  stamp->SetLouverAngle1(_louverAngle1);
  stamp->SetBridgeLength(_bridgeLength);
  stamp->SetBridgeWidth(_bridgeWidth);
  stamp->SetDiameter(_diameter);
  return S_OK;
}

HRESULT QRVStmTechnologicalStamp::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* stamp = dynamic_cast<const QRVStmTechnologicalStampAttr*>(attribute);
  if (!stamp) return E_FAIL;
  // The base part is read first; if that fails, the stamp's own fields keep their values.
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  _orientation = stamp->GetOrientation();
  QRVMathVector direction;
  stamp->GetStampingDirection(direction);
  _direction = QRVMathDirection(direction);
  _height = stamp->GetHeight();
  _louverAngle2 = stamp->GetLouverAngle2();
  _nullRadius = stamp->GetNullRadius();
  _punchType = static_cast<QRVSmPunchType>(stamp->GetPunchType());
  _heightType = static_cast<QRVSmHeightType>(stamp->GetHeightType());
  // For a stamp without an identifier this returns E_FAIL but still sets _identifier to the empty
  // value, and loading goes on.
  stamp->GetProcessId(_identifier);
  _angle = stamp->GetAngle();
  _filletRadius = stamp->GetFilletRadius();
  _radius1 = stamp->GetRadius1();
  _radius2 = stamp->GetRadius2();
  _louverAngle1 = stamp->GetLouverAngle1();
  _bridgeLength = stamp->GetBridgeLength();
  _bridgeWidth = stamp->GetBridgeWidth();
  _diameter = stamp->GetDiameter();
  return S_OK;
}

// Walks the neighbours of the process's folded faces in the folded body and gives the first one
// that is outside the process and is a bottom or top face. If several qualify, the order of cells
// and neighbours decides. With E_FAIL, face is null.
HRESULT QRVStmTechnologicalStamp::GetStampingFace(const QRVISpecObject_var& feature, QRVFace*& face) {
  face = nullptr;
  const QRVISpecObject_var folded = ViewObject(feature, QRVFoldedView);
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(folded, body);
  if (!body) return E_FAIL;
  for (QRVCell* cell : FoldedCells()) {
    if (!cell || cell->GetDimension() != 2) continue;
    for (QRVCell* neighbour : cell->GetNeighbours(body.Get())) {
      auto* candidate = dynamic_cast<QRVFace*>(neighbour);
      if (!candidate || FoldedCells().Contains(candidate)) continue;
      if (!IsSkin(TypeOf(body.Get(), candidate))) continue;
      face = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalStamp::Update(const QRVISpecObject_var& newFeature,
                                         const QRVISpecObject_var& oldFeature, bool noData) {
  QRVFace* stampingFace = nullptr;
  // Done before the base update, because the search compares FoldedCells() with the old feature's
  // body, and the two have to describe the same state.
  if (FAILED(GetStampingFace(oldFeature, stampingFace)) || !stampingFace) return E_FAIL;
  QRVBody_var oldBody;
  QRVBendoraTools::GetBodyFromSpec(ViewObject(oldFeature, QRVFoldedView), oldBody);
  const QRVSmFaceType oldType = TypeOf(oldBody.Get(), stampingFace);

  const HRESULT base = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, noData);
  // S_FALSE also ends the update here, before the orientation is touched.
  if (base != S_OK) return base;

  const QRVISpecObject_var oldFolded = ViewObject(oldFeature, QRVFoldedView);
  const QRVISpecObject_var newFolded = ViewObject(newFeature, QRVFoldedView);
  QRVListPtrQRVCell same;
  // The face is carried over by its label. The list counts from 1, and its first entry is taken.
  QRVMfBRepServices::GetCellsOfSameLabel(stampingFace, oldFolded.Get(), newFolded.Get(), same);
  auto* newFace = same.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(same[1]);
  // Without a counterpart there is no side to compare, so the orientation stays and the update
  // still succeeds.
  if (!newFace) return S_OK;

  if (!IsIgnoreData() && !noData) {
    QRVBody_var newBody;
    QRVBendoraTools::GetBodyFromSpec(newFolded, newBody);
    // oldType is bottom or top when its query repeats the search's answer. If the stamp lay next
    // to a bottom face and the counterpart is a top face, an orientation of 1 becomes -1; with
    // equal types it stays 1.
    if (TypeOf(newBody.Get(), newFace) != oldType) _orientation = static_cast<short>(-_orientation);
    // S_FALSE from ComputeData does not count as failed, so an inconsistent process still gives
    // S_OK here and shows only in its consistency flag.
    if (FAILED(ComputeData(newFeature, oldFeature))) return E_FAIL;
  }
  return S_OK;
}

// Judges by the first folded cell alone. Without cells, transformation or face there is nothing to
// judge, and the consistency flag is left as it was.
HRESULT QRVStmTechnologicalStamp::ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var&) {
  if (FoldedCells().IsEmpty()) return S_OK;
  const QRVIZLPTransformation_var maps(feature.Get());
  if (!maps) return S_OK;
  auto* face = dynamic_cast<QRVFace*>(FoldedCells()[1]);
  if (!face) return S_OK;
  QRVIMapObject* map = maps->GetMapObject(face);
  if (map && !map->IsKindOf(QRVMapForeignType)) {
    IsConsistant(false);
    return S_FALSE;
  }
  return S_OK;
}

// Edges are added to whatever lines already holds. A missing context or body gives S_OK with
// nothing added, while a folded view outside drafting mode is refused with E_FAIL.
HRESULT QRVStmTechnologicalStamp::GetBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& lines) {
  const bool folded = viewName.Contains(QRVFoldedView);
  if (folded && !GetOrderProcessDraftingMode()) return E_FAIL;
  QRVListPtrQRVCell cells;
  GetCells(viewName, cells);
  const QRVISpecObject_var context = GetContext();
  if (!context) return S_OK;
  const char* view = viewName.Contains("Unfolded") ? QRVFlatView : QRVFoldedView;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(ViewObject(context, view), body);
  if (!body) return S_OK;
  const QRVSmBody sheet(body.Get(), GetSoftwareConfiguration().Get());
  for (QRVCell* cell : cells) {
    if (!cell || cell->GetDimension() != 2) continue;
    for (QRVCell* edge : cell->GetAllCells(1)) {
      QRVListPtrQRVFace skins, sides;
      sheet.GetBoundingFaces(edge, skins, sides);
      bool kept = false;
      if (!sides.IsEmpty()) {
        // An edge that borders side faces is kept only where one skin meets one side face and that
        // side face belongs to the process.
        kept = sides.Size() == 1 && skins.Size() == 1 && cells.Contains(sides[1]);
      } else if (skins.Size() == 2) {
        // Between two skins, outer is the one outside the process: with skins[1] in cells and
        // skins[2] not, it is skins[2]. With both in cells the edge lies inside the process, outer
        // stays null and the edge is dropped.
        const bool first = cells.Contains(skins[1]), second = cells.Contains(skins[2]);
        QRVFace* outer = nullptr;
        if (first && !second)
          outer = skins[2];
        else if (!first)
          outer = skins[1];
        // The edge is left out when the outer face has exactly one neighbour in the whole body.
        if (outer) kept = outer->GetNeighbours(body.Get()).Size() != 1;
      }
      // Two faces of the process can share an edge, which then comes up twice.
      if (kept && !lines.Contains(edge)) lines.Append(edge);
    }
  }
  return S_OK;
}
