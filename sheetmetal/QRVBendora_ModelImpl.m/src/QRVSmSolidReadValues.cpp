/*
 * Tells what a face of a sheet-metal result is: its internal or external side, bend value,
 * supports and K factor. GetKFactor and both GetFaceValue overloads go through
 * GetInternalFaceValue, which maps the face to a feature result, takes that result's body and lets
 * ComputeFaceValue match the face against the bend and curved-flange attributes stored on it. When
 * the face matches nothing, its linked face is tried and the answer is turned round.
 * GetResultINFromSource stands apart and reads the result of an imported source.
 */
#include "QRVSmSolidReadValues.h"

#include "QRVBendoraTools.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmAttributeClass.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVStmTechnologicalCurvedFlange.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"

HRESULT QRVSmSolidReadValues::GetKFactor(double& kFactor, const QRVISpecObject_var& result,
                                         const QRVFace* face) {
  FaceType type = UndeterminedFace;
  double value = 0;
  QRVListPtrQRVCell supports1, supports2;
  FaceGeometricType geometry = NoBendValue;
  // The K factor is written only on a match: after a failure the caller's value is unchanged, and
  // every path that gives S_OK has set it.
  return GetInternalFaceValue(face, result, type, value, supports1, supports2, kFactor, geometry);
}

HRESULT QRVSmSolidReadValues::GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                           FaceType& type, double& value, QRVListPtrQRVCell& supports1,
                                           QRVListPtrQRVCell& supports2, FaceGeometricType& geometry) {
  double kFactor = 0;
  return GetInternalFaceValue(face, result, type, value, supports1, supports2, kFactor, geometry);
}

HRESULT QRVSmSolidReadValues::GetFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                           FaceType& type, double& value, FaceGeometricType& geometry) {
  QRVListPtrQRVCell supports1, supports2;
  double kFactor = 0;
  return GetInternalFaceValue(face, result, type, value, supports1, supports2, kFactor, geometry);
}

QRVMfNodeReportType QRVSmSolidReadValues::GetNodeSearchMode() { return static_cast<QRVMfNodeReportType>(1); }

HRESULT QRVSmSolidReadValues::GetInternalFaceValue(const QRVFace* face, const QRVISpecObject_var& result,
                                                   FaceType& type, double& value,
                                                   QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                                   double& kFactor, FaceGeometricType& geometry) {
  geometry = NoBendValue;
  type = UndeterminedFace;
  QRVISpecObject_var resultOUT;
  QRVFace* outFace = nullptr;
  // The face is tested as well as the code, because everything below reads the body through it.
  if (FAILED(GetFaceInFeatureResultOUT(face, result, resultOUT, &outFace)) || !outFace) return E_FAIL;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(resultOUT, body);
  if (!body) return E_FAIL;
  if (SUCCEEDED(ComputeFaceValue(outFace, body, type, value, supports1, supports2, kFactor, geometry)))
    return S_OK;

  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(outFace, linked);
  if (!linked) return E_FAIL;
  // Supports found through the linked face lie on its side of the sheet, so they are gathered
  // apart and translated back before they reach the caller.
  QRVListPtrQRVCell scratch1, scratch2;
  if (FAILED(ComputeFaceValue(linked, body, type, value, scratch1, scratch2, kFactor, geometry)))
    return QRVSmFailure("QRVSmSolidError_ERR_0001", QRV_HERE);
  // The return codes are not read: a linked face without supports, such as one of a curved flange,
  // gives empty lists and still S_OK.
  GetLinkedFaces(scratch1, supports1);
  GetLinkedFaces(scratch2, supports2);
  // The side was computed for the linked face, so it is swapped for the face asked about:
  // InternalFace there means ExternalFace here. UndeterminedFace stays as it is.
  if (type == InternalFace)
    type = ExternalFace;
  else if (type == ExternalFace)
    type = InternalFace;
  return S_OK;
}

HRESULT QRVSmSolidReadValues::ComputeFaceValue(const QRVFace_var& face, const QRVBody_var& body,
                                               FaceType& type, double& value, QRVListPtrQRVCell& supports1,
                                               QRVListPtrQRVCell& supports2, double& kFactor,
                                               FaceGeometricType& geometry) {
  geometry = NoBendValue;
  const QRVISpecObject_var feature = Feature();
  // The feature is needed to build each bend or flange object below. A null face or body is not
  // refused here, but both loops are then skipped and E_FAIL is returned.
  if (!feature || !GetSoftwareConfiguration()) return E_FAIL;
  HRESULT found = E_FAIL;
  // Bends. Free-form areas are read as curved flanges once their records are stored.
  const QRVKBWAttrId* id = QRVKBWAttrId::Find(QRVStmTechnologicalBendAttr::TypeName, QRVZLPAttributeDomain);
  if (id && face && body) {
    // The loop does not stop at a match: if several records hold the face, the last one in the
    // list decides.
    for (QRVKBWAttribute* stored : body->GetAttributes(id)) {
      auto* attribute = dynamic_cast<QRVStmTechnologicalAttr*>(stored);
      if (!attribute) continue;
      const QRVStmTechnologicalBend_var bend = QRVMake<QRVStmTechnologicalBend>(feature);
      // A record that cannot be read back is passed over, so it does not hide the others.
      if (FAILED(bend->StreamKBWAttributeInProcess(attribute))) continue;
      QRVListPtrQRVCell folded, flat;
      bend->GetCells("3D", folded);
      bend->GetCells("Unfolded", flat);
      QRVCell* cell = face.Get();
      const bool inFolded = folded.Contains(cell);
      if (inFolded) {
        value = bend->GetAngle();
        // Emptied first, so that supports from the caller or from an earlier matching record do
        // not mix with those of this bend.
        supports1.RemoveAll();
        supports2.RemoveAll();
        bend->GetSupports(QRVFoldedView, supports1, supports2);
        geometry = TechnologicalBendFace;
        GetFaceType(face.Get(), bend->GetOrientation(), type);
        found = S_OK;
      }
      // The K factor holds in both views, the angle, supports and side only in the folded one. A
      // face found only among the unfolded cells therefore gives S_OK with type still
      // UndeterminedFace and geometry still NoBendValue.
      if (inFolded || flat.Contains(cell)) {
        kFactor = bend->GetKFactor();
        found = S_OK;
      }
    }
  }
  // Curved flanges: their faces give the side and the K factor, no bend value.
  const QRVKBWAttrId* flangeId =
      QRVKBWAttrId::Find(QRVStmTechnologicalCurvedFlangeAttr::TypeName, QRVZLPAttributeDomain);
  // Runs after the bends, so a face held by both kinds of record takes its side and K factor from
  // the flange but keeps the bend's value, supports and geometry.
  if (flangeId && face && body) {
    for (QRVKBWAttribute* stored : body->GetAttributes(flangeId)) {
      auto* attribute = dynamic_cast<QRVStmTechnologicalAttr*>(stored);
      if (!attribute) continue;
      const QRVStmTechnologicalCurvedFlange_var flange = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
      if (FAILED(flange->StreamKBWAttributeInProcess(attribute))) continue;
      QRVListPtrQRVCell folded, flat;
      flange->GetCells("3D", folded);
      flange->GetCells("Unfolded", flat);
      QRVCell* cell = face.Get();
      const bool inFolded = folded.Contains(cell);
      if (inFolded) {
        GetFaceType(face.Get(), flange->GetOrientation(), type);
        found = S_OK;
      }
      if (inFolded || flat.Contains(cell)) {
        kFactor = flange->GetKFactor();
        found = S_OK;
      }
    }
  }
  return found;
}

// Cells that are not faces, or have no linked face, are dropped, so the output can be shorter than
// the input and positions need not correspond. The output is emptied first, so it must not be the
// input list.
HRESULT QRVSmSolidReadValues::GetLinkedFaces(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& linkedFaces) {
  linkedFaces.RemoveAll();
  for (QRVCell* cell : faces) {
    QRVFace* linked = nullptr;
    if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetLinkedFace(face, linked);
    if (linked) linkedFaces.Append(linked);
  }
  return linkedFaces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmSolidReadValues::GetFaceType(QRVFace* face, short orientation, FaceType& type) {
  QRVSmFaceType sheetType = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, sheetType);
  // Orientation 1 makes the bottom face external and other faces internal; any other orientation
  // reverses this. For example, a bottom face with orientation 0 is internal. A face whose type
  // stays QRVSmNoFaceType is treated like a non-bottom one.
  if (sheetType == QRVSmBottomFace)
    type = orientation == 1 ? ExternalFace : InternalFace;
  else
    type = orientation == 1 ? InternalFace : ExternalFace;
  return S_OK;
}

HRESULT QRVSmSolidReadValues::GetResultINFromSource(const QRVUnicodeString& view,
                                                    QRVISpecObject_var& result) {
  result = nullptr;
  const QRVIMechanicalImportInternal_var import(Feature().Get());
  if (!import) return E_FAIL;
  const QRVINewDescendants_var descendants(import->GetSourceElement().Get());
  if (!descendants) return E_FAIL;
  QRVISpecObject_var last;
  // Children that do not answer the component interface are skipped, and the last one that does
  // supplies the result for the requested view.
  for (const QRVISpecObject_var& child : descendants->GetAllChildren())
    if (QRVIZLPBaseComponent_var(child.Get())) last = child;
  if (!last) return E_FAIL;
  return GetFeatureResultOUT(last, view, result);
}
