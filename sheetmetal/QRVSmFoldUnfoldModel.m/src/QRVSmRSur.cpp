/*
 * Resolves a face feature, the stored selection of a face, into cells of a given result, and
 * derives from them positions, equality, owning features and validity. Most questions go through
 * GetFaces, which tries the selection directly in the context and then falls back on cells with
 * the same label, traced from the folded view. Lists and positions count from 1, so a position
 * below 1 means not found. Calls on the selection that can fail run under QRVProtect, and methods
 * that treat a failure as a plain answer clean the last error before they return.
 */
#include "QRVSmRSur.h"

#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmRetrieveSameLabelCells.h"

namespace {
constexpr const char* Source = "QRVSmFoldUnfoldModel.m/src/QRVSmRSur";
}

QRVSmRSur::~QRVSmRSur() { _faceFeature = nullptr; }

HRESULT QRVSmRSur::GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const {
  return GetFacesOnBRep(context, faces, false);
}

HRESULT QRVSmRSur::GetCellsOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& cells) const {
  return GetFacesOnBRep(context, cells, true);
}

// Both public variants end here; the flag only chooses between the selection's cells and its
// faces. An unresolved selection and an empty list both give E_FAIL, so success means at least one
// cell.
HRESULT QRVSmRSur::GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces,
                                  bool cells) const {
  faces.RemoveAll();
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // The test receives a pointer it could write through, so it gets a local copy; the cells
        // are then read with the caller's own context.
        QRVISpecObject_var support = context;
        if (selection->ResolutionTest(context ? &support : nullptr) == 0) return E_FAIL;
        QRVBaseUnknown* holder = context ? static_cast<QRVBaseUnknown*>(context.Get()) : nullptr;
        faces = cells ? selection->GetCells(holder) : selection->GetFaces(0, holder);
        return faces.IsEmpty() ? E_FAIL : S_OK;
      },
      Source, __LINE__);
}

// With a context that does not resolve directly, the method calls itself without one to get the
// selection's own faces. That inner call returns at the null context test, so the recursion is one
// level deep.
HRESULT QRVSmRSur::GetFaces(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const {
  const HRESULT direct = GetFacesOnBRep(context, faces);
  if (SUCCEEDED(direct)) return direct;
  faces.RemoveAll();
  if (!context) return direct;
  QRVError::QRVCleanLastError();
  QRVListPtrQRVCell own;
  const HRESULT found = GetFaces(QRVISpecObject_var(), own);
  if (FAILED(found) || own.IsEmpty()) return FAILED(found) ? found : E_FAIL;
  // The label search needs the result in which the own face lives: the folded result of the
  // feature that made the selection's support.
  QRVISpecObject_var initialView;
  if (const QRVIMfBRep_var selection(_faceFeature.Get()); selection) {
    const QRVISpecObject_var support = selection->GetSupport();
    const QRVISpecObject_var maker = support ? support->GetFather() : QRVISpecObject_var();
    if (const QRVIZLPBaseComponent_var component(maker.Get()); component) {
      void* result = nullptr;
      if (SUCCEEDED(component->GetResult(QRVISpecObject::ClassId(), &result, QRVFoldedView)) && result)
        initialView.Adopt(static_cast<QRVISpecObject*>(result));
    }
  }
  QRVListPtrQRVCell same;
  // Only the first own face is traced into the context. The search can return cells of other
  // dimensions, so the loop keeps faces alone.
  QRVSmRetrieveSameLabelCells(initialView, context, own[1]).GetSameLabelCells(same);
  for (QRVCell* cell : same)
    if (dynamic_cast<QRVFace*>(cell)) faces.Append(cell);
  return S_OK;
}

// The code is that of GetFaces, and the face is null whenever the list is empty, so a caller has
// to test the pointer as well as the code.
HRESULT QRVSmRSur::GetFace(const QRVISpecObject_var& context, QRVFace*& face) const {
  face = nullptr;
  QRVListPtrQRVCell faces;
  const HRESULT code = GetFaces(context, faces);
  if (!faces.IsEmpty()) face = dynamic_cast<QRVFace*>(faces[1]);
  return code;
}

// Walks backwards from the shape before the last one and answers 1 at the first sheet metal
// component. Something that is not a mechanical tool gives 0.
unsigned char QRVSmRSur::IsSheetMetalTool(const QRVISpecObject_var& body) {
  const QRVIMechanicalTool_var tool(body.Get());
  if (!tool) return 0;
  const QRVIShapeFeatureBody_var last(tool->GetLastShapeFeature().Get());
  for (QRVIShapeFeatureBody_var shape = last ? last->GetPreviousShape() : QRVIShapeFeatureBody_var(); shape;
       shape = shape->GetPreviousShape())
    if (QRVIZLPBaseComponent_var(shape.Get())) return 1;
  return 0;
}

// Finds the sheet metal feature at the origin of the selected face. If the element's father is a
// shape feature, that feature is taken when it is a sheet metal component; otherwise the walk goes
// forward to the next one that is. For shapes A, B, C where only C is a component, a face of A
// gives C.
HRESULT QRVSmRSur::GetInitialFeature(QRVISpecObject_var& feature) const {
  feature = nullptr;
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  HRESULT code = E_FAIL;
  const HRESULT walked = QRVProtect(
      [&]() -> HRESULT {
        for (const QRVIBRepAccess_var& surface : selection->GetRelimitedSurfaces()) {
          // The first surface that yields a feature decides; the remaining ones are skipped.
          if (feature) break;
          const QRVISpecObject_var element =
              surface ? surface->GetElement(MfMakerResult) : QRVISpecObject_var();
          const QRVISpecObject_var father = element ? element->GetFather() : QRVISpecObject_var();
          QRVISpecObject_var candidate;
          QRVIShapeFeatureBody_var shape;
          if (father && !QRVIMechanicalTool_var(father.Get())) {
            if (QRVIZLPBaseComponent_var(father.Get())) candidate = father;
            shape = QRVIShapeFeatureBody_var(father.Get());
          } else if (father) {
            QRVISpecObject_var body = father;
            // The father is a body here. The loop climbs from a body to the feature that owns it
            // and on to the body holding that feature, as long as the holding body is sheet metal,
            // so that the search starts at the first feature of the outermost one.
            for (;;) {
              const QRVISpecObject_var owner = QRVIMechanicalTool_var(body.Get())->GetOwner();
              const QRVIZLPMechanicalFeature_var held(owner.Get());
              const QRVISpecObject_var ownBody = held ? held->GetBody() : QRVISpecObject_var();
              if (!ownBody || !IsSheetMetalTool(ownBody)) break;
              body = ownBody;
            }
            const QRVISpecObject_var first = QRVIMechanicalTool_var(body.Get())->GetFirstShapeFeature();
            shape = QRVIShapeFeatureBody_var(first.Get());
            if (QRVIZLPBaseComponent_var(first.Get())) candidate = first;
          }
          while (!candidate && shape) {
            shape = shape->GetNextShape();
            if (shape && QRVIZLPBaseComponent_var(shape.Get())) candidate = QRVISpecObject_var(shape.Get());
          }
          if (!feature) {
            feature = candidate;
            code = S_OK;
          }
        }
        return S_OK;
      },
      Source, __LINE__);
  // The walk may have set the feature before it failed, so it is reset to keep a failure code from
  // coming with a result.
  if (FAILED(walked)) {
    QRVError::QRVCleanLastError();
    feature = nullptr;
    return E_FAIL;
  }
  return code;
}

HRESULT QRVSmRSur::GetFacesOnResultOut(QRVListPtrQRVCell& faces) const {
  QRVISpecObject_var view;
  return GetFacesOnResultOut(faces, view);
}

// Tries the folded result first and the flat one second, and stops at the first in which the
// selection resolves. The view is set only on success and tells the caller to which result the
// faces belong.
HRESULT QRVSmRSur::GetFacesOnResultOut(QRVListPtrQRVCell& faces, QRVISpecObject_var& view) const {
  view = nullptr;
  faces.RemoveAll();
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  const QRVISpecObject_var support = selection->GetSupport();
  const QRVIZLPBaseComponent_var component(support ? support->GetFather().Get() : nullptr);
  HRESULT code = E_FAIL;
  for (const char* name : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var result;
    void* out = nullptr;
    if (component && SUCCEEDED(component->GetResult(QRVISpecObject::ClassId(), &out, name)) && out)
      result.Adopt(static_cast<QRVISpecObject*>(out));
    if (!result) continue;
    code = GetFacesOnBRep(result, faces);
    if (SUCCEEDED(code)) {
      view = result;
      return code;
    }
  }
  return code;
}

namespace {

// A face of the first list and one of the second are one face of the sheet when they are the same, or when
// the first is the favourite linked face of the second.
bool SameSheetFace(QRVCell* mine, QRVCell* theirs) {
  if (mine == theirs) return true;
  auto* face = dynamic_cast<QRVFace*>(theirs);
  // The link is read from the second face only, so the order of the arguments matters; the callers
  // pass the faces of this record first.
  return face && mine && QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace() == mine;
}

bool AnySameSheetFace(const QRVListPtrQRVCell& mine, const QRVListPtrQRVCell& theirs) {
  for (QRVCell* a : mine)
    for (QRVCell* b : theirs)
      if (SameSheetFace(a, b)) return true;
  return false;
}

}  // namespace

// The order of the given cells decides, not that of the faces: with cells {X, B} and faces {A, B},
// X is not found and B gives 2. Null cells are skipped.
int QRVSmRSur::GetFacePosition(const QRVListPtrQRVCell& cells, const QRVISpecObject_var& context) const {
  QRVListPtrQRVCell faces;
  GetFaces(context, faces);
  for (QRVCell* cell : cells)
    if (const int position = cell ? faces.Locate(cell) : 0; position > 0) return position;
  return 0;
}

// Both selections are resolved in the same context, since the comparison works on cell pointers.
// One shared face is enough, and a selection that does not resolve has no faces and so equals
// nothing.
unsigned char QRVSmRSur::IsEqual(const QRVISpecObject_var& other, const QRVISpecObject_var& context) const {
  QRVListPtrQRVCell mine, theirs;
  GetFaces(context, mine);
  QRVSmRSur(other).GetFaces(context, theirs);
  QRVError::QRVCleanLastError();
  return AnySameSheetFace(mine, theirs) ? 1 : 0;
}

// Without a context, each selection is resolved in its own initial feature. Where none is found
// the feature is null and GetFaces uses the selection's own support.
unsigned char QRVSmRSur::IsEqual(const QRVISpecObject_var& other) const {
  const QRVSmRSur record(other);
  QRVISpecObject_var myFeature, theirFeature;
  GetInitialFeature(myFeature);
  record.GetInitialFeature(theirFeature);
  QRVListPtrQRVCell mine, theirs;
  GetFaces(myFeature, mine);
  record.GetFaces(theirFeature, theirs);
  QRVError::QRVCleanLastError();
  return AnySameSheetFace(mine, theirs) ? 1 : 0;
}

// The faces of this record are resolved once, then compared with each feature in turn; the first
// match wins. A feature that does not resolve counts as no match, which is why its error is
// cleaned inside the loop.
int QRVSmRSur::GetPosition(const QRVListValQRVISpecObject_var& faceFeatures,
                           const QRVISpecObject_var& context) const {
  QRVListPtrQRVCell mine;
  GetFaces(context, mine);
  QRVError::QRVCleanLastError();
  for (int position = 1; position <= faceFeatures.Size(); ++position) {
    QRVListPtrQRVCell theirs;
    QRVSmRSur(faceFeatures[position]).GetFaces(context, theirs);
    QRVError::QRVCleanLastError();
    if (AnySameSheetFace(mine, theirs)) return position;
  }
  return 0;
}

// Decodes the face into an access on the feature's result, and takes the father of the element it
// was selected on as the owner. The feature must be a geometrical element.
HRESULT QRVSmRSur::GetFaceSupport(QRVFace* face, const QRVISpecObject_var& feature,
                                  QRVISpecObject_var& owner) {
  owner = nullptr;
  const QRVIGeometricalElement_var element(feature.Get());
  if (!element || !face) return E_FAIL;
  const QRVIBRepAccess_var access = QRVBRepDecode(face, feature.Get());
  const QRVISpecObject_var selected = access ? access->GetElement(MfMakerResult) : QRVISpecObject_var();
  owner = selected ? selected->GetFather() : QRVISpecObject_var();
  return owner ? S_OK : E_FAIL;
}

// Follows the face back through the features that can name its previous face. If F3 comes from F2
// and F2 from F1, the answer is F1 and the owner of F1. When not even one step is possible the
// code is E_FAIL, the initial feature is null and the initial face is the given one.
HRESULT QRVSmRSur::GetInitialFace(QRVFace* face, const QRVISpecObject_var& feature,
                                  QRVISpecObject_var& initial, QRVFace*& initialFace) {
  initial = nullptr;
  initialFace = face;
  HRESULT code = E_FAIL;
  QRVISpecObject_var owner;
  GetFaceSupport(face, feature, owner);
  QRVISmFeatureReadValues_var values(owner.Get());
  QRVFace* current = face;
  QRVISpecObject_var currentFeature = feature;
  while (values && current) {
    QRVISpecObject_var previousFeature;
    QRVFace* previous = nullptr;
    values->GetPreviousFace(current, currentFeature, previousFeature, &previous);
    if (!previous) break;
    QRVISpecObject_var previousOwner;
    GetFaceSupport(previous, previousFeature, previousOwner);
    initial = previousOwner;
    initialFace = previous;
    code = S_OK;
    // Face, result and owner move back together: the next step asks the new owner about the
    // previous face in the previous result.
    current = previous;
    currentFeature = previousFeature;
    values = QRVISmFeatureReadValues_var(previousOwner.Get());
  }
  return code;
}

// Looks for the face itself, then for its earlier forms, going back one shape feature at a time.
// The search stops at the first shape that names no previous face. Callers must test for a
// position above 0, because -1 remains when no earlier face could be read.
int QRVSmRSur::GetPreviousFacePosition(QRVFace* face, const QRVISpecObject_var& shapeFeature,
                                       const QRVISpecObject_var& feature, const QRVListPtrQRVCell& cells) {
  if (const int position = cells.Locate(face); position > 0) return position;
  int position = -1;
  QRVIShapeFeatureBody_var shape(shapeFeature.Get());
  QRVFace* current = face;
  QRVISpecObject_var currentFeature = feature;
  while (shape && position < 1) {
    const QRVISmFeatureReadValues_var values(shape.Get());
    QRVFace* previous = nullptr;
    QRVISpecObject_var previousFeature;
    if (values) values->GetPreviousFace(current, currentFeature, previousFeature, &previous);
    if (!previous) break;
    position = cells.Locate(previous);
    current = previous;
    currentFeature = previousFeature;
    shape = shape->GetPreviousShape();
  }
  return position;
}

// A surface that cannot be made into a feature gives null and leaves no error behind, so a caller
// can skip it and go on with the next.
QRVISpecObject_var QRVSmRSur::FeaturizeRsur(QRVIBRepAccess* surface) {
  QRVISpecObject_var feature;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        const QRVIFeaturize_var featurize(surface);
        if (featurize) feature = featurize->Featurize();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return nullptr;
  }
  return feature;
}

// Reads the surfaces under one protected call and makes a feature of each under its own, so one
// that fails is left out and the others are kept. It fails only if no feature remains.
HRESULT QRVSmRSur::GetRelimitedSur(const QRVISpecObject_var& context,
                                   QRVListValQRVISpecObject_var& features) const {
  features.RemoveAll();
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  QRVList<QRVIBRepAccess_var> surfaces;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        surfaces = selection->GetRelimitedSurfaces(
            0, context ? static_cast<QRVBaseUnknown*>(context.Get()) : nullptr);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  for (const QRVIBRepAccess_var& surface : surfaces)
    if (QRVISpecObject_var feature = FeaturizeRsur(surface.Get())) features.Append(feature);
  return features.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmRSur::GetRelimitedSur(const QRVISpecObject_var& context, QRVISpecObject_var& feature) const {
  feature = nullptr;
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  QRVList<QRVIBRepAccess_var> surfaces;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        surfaces = selection->GetRelimitedSurfaces(
            0, context ? static_cast<QRVBaseUnknown*>(context.Get()) : nullptr);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  if (surfaces.Size() > 1) feature = FeaturizeRsur(surfaces[1].Get());
  return feature ? S_OK : E_FAIL;
}

// Something that is not a selection counts as solvable, so CreateSickFeatureError does not report
// it. A test that fails outright counts as unsolvable.
unsigned char QRVSmRSur::IsFeatureSolvable(QRVISpecObject_var faceFeature,
                                           const QRVISpecObject_var& context) {
  const QRVIMfBRep_var selection(faceFeature.Get());
  if (!selection) return 1;
  int resolved = 0;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVISpecObject_var support = context;
        resolved = selection->ResolutionTest(context ? &support : nullptr);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return 0;
  }
  return resolved >= 1 ? 1 : 0;
}

unsigned char QRVSmRSur::IsSolvable(const QRVISpecObject_var& context) const {
  return IsFeatureSolvable(_faceFeature, context);
}

unsigned char QRVSmRSur::IsFaceFind(const QRVISpecObject_var&) const {
  QRVListPtrQRVCell faces;
  const HRESULT code = GetFaces(QRVISpecObject_var(), faces);
  QRVError::QRVCleanLastError();
  return SUCCEEDED(code) ? 1 : 0;
}

// The error object is made at the first unsolvable feature and gathers the later ones too. Null
// means that every feature resolved; otherwise the caller receives the object.
QRVMfErrUpdate* QRVSmRSur::CreateSickFeatureError(const QRVListValQRVISpecObject_var& faceFeatures) {
  QRVMfErrUpdate* error = nullptr;
  for (const QRVISpecObject_var& faceFeature : faceFeatures) {
    if (IsFeatureSolvable(faceFeature, QRVISpecObject_var())) continue;
    if (!error) error = new QRVMfErrUpdate();
    error->AddSickFeature(faceFeature.Get());
  }
  return error;
}

unsigned char QRVSmRSur::IsValid() const {
  QRVFace* face = nullptr;
  GetFace(QRVISpecObject_var(), face);
  QRVError::QRVCleanLastError();
  return IsNullRadiusFace(face) ? 0 : 1;
}

unsigned char QRVSmRSur::IsNullRadiusFace(QRVFace* face) {
  return QRVSmFoldUnfoldFace(face).IsSingleThickFace();
}

unsigned char QRVSmRSur::IsSkinFace(QRVFace* face) {
  if (!face) return 0;
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type == QRVSmBottomFace || type == QRVSmTopFace ? 1 : 0;
}

// The selection must be both modifiable and readable. Success needs a positive answer from
// ChangeAccess, so a call that runs without taking the access is still E_FAIL.
HRESULT QRVSmRSur::ChangeSur(QRVIBRepAccess* access) {
  const QRVIMfBRepModify_var selection(_faceFeature.Get());
  if (!selection || !QRVIMfBRep_var(_faceFeature.Get())) return E_FAIL;
  int taken = 0;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        taken = selection->ChangeAccess(access);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  return taken > 0 ? S_OK : E_FAIL;
}

void QRVSmRSur::Remove() { Remove(_faceFeature); }

// A face feature whose father is not a body is removed through that father. One directly under a
// body, or one the first way did not remove, goes through the life cycle interface. The caller's
// reference is nulled in either case, so it cannot lead to a removed object.
void QRVSmRSur::Remove(QRVISpecObject_var& faceFeature) {
  if (!faceFeature) return;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        const QRVISpecObject_var father = faceFeature->GetFather();
        if (father && !QRVIMechanicalTool_var(father.Get())) {
          if (const QRVINewDescendants_var descendants(father.Get()); descendants) {
            descendants->RemoveChild(faceFeature.Get());
            faceFeature = nullptr;
          }
        }
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) QRVError::QRVCleanLastError();
  if (!faceFeature) return;
  if (const LifeCycleObject_var life(faceFeature.Get()); life) life->remove(0);
  faceFeature = nullptr;
}
