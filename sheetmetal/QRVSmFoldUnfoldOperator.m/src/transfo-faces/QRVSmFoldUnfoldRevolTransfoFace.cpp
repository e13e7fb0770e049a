/*
 * Compares bends on surfaces of revolution, creates the map for the part beyond them, and splits
 * their loops into a fix and a move side. Both split methods leave the geometry to QRVSmRevolFace,
 * which returns the edges and faces at the start and at the end of the bend. ComputeLoopSplit then
 * decides which end is fixed from the reference face, or from the faces to transform when the
 * reference lies at neither end. ComputeInnerLoopSplit makes no such choice and returns just the
 * pairs and the excluded faces.
 */
#include "QRVSmFoldUnfoldRevolTransfoFace.h"

#include <cmath>

#include "QRVSmRevolFace.h"

QRVUnicodeString QRVSmFoldUnfoldRevolTransfoFace::GetClassName() { return "QRVSmFoldUnfoldRevolTransfoFace"; }

unsigned char QRVSmFoldUnfoldRevolTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldCanonicalTransfoFace::IsATypeOf(name);
}

double QRVSmFoldUnfoldRevolTransfoFace::GetTransformationAngle() const {
  // The result of GetAngleOnFace isn't checked; the 0 set here stands when it writes no angle.
  double angle = 0;
  GetAngleOnFace(angle);
  return angle;
}

unsigned char QRVSmFoldUnfoldRevolTransfoFace::IsSameAngle(const QRVSmFoldUnfoldTransfoFace* other) const {
  if (!other) return 0;
  if (!other->IsATypeOf("QRVSmFoldUnfoldCylindricalTransfoFace") &&
      !other->IsATypeOf("QRVSmFoldUnfoldConicalTransfoFace"))
    return 0;
  if (!QRVSmFoldUnfoldTransfoFace::IsSameAngle(other)) return 0;
  // The type test above is what allows this cast. The target angles are compared in radians and
  // must differ by less than the resolution; an equal difference is already refused.
  const auto* record = static_cast<const QRVSmFoldUnfoldParamFace*>(other);
  return std::fabs(GetAngleInRad() - record->GetAngleInRad()) < GetResolution(0);
}

HRESULT QRVSmFoldUnfoldRevolTransfoFace::CreateMoveTransformation() {
  QRVIMapFactory_var factory;
  factory.Adopt(GetMapFactory());
  if (!factory) return E_FAIL;
  // The part beyond the bend follows the refolding map when there is one, else it moves rigidly.
  QRVIMapTransformation_var move = GetSecondTransformation()
                                       ? factory->Clone(GetSecondTransformation())
                                       : factory->CreateMapTransformation(QRVMapRigidType);
  if (move) {
    QRVMathTransformation motion;
    GetMoveMathTransformation(motion);
    move->SetPlacement(motion);
    if (QRVIMapGraph* graph = GetGraph()) graph->AddMap(move);
    move->SetActivation(1);
    SetMoveTransformation(move);
  }
  return S_OK;
}

// Empties its own output lists first but passes pairFirsts and pairSeconds on as they come. A side
// is copied only when it is kept, so empty move lists mean that the far side is itself to be
// transformed.
HRESULT QRVSmFoldUnfoldRevolTransfoFace::ComputeLoopSplit(
    QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop, QRVCell* referenceFace,
    QRVBody* body, QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
    QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
    QRVListPtrQRVCell& impactedDeformFaces) {
  fixEdges.RemoveAll();
  fixCells.RemoveAll();
  moveEdges.RemoveAll();
  moveCells.RemoveAll();
  sideFaces.RemoveAll();
  fixSupports.RemoveAll();
  moveSupports.RemoveAll();
  impactedDeformFaces.RemoveAll();
  auto* revolution = face && face->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(face) : nullptr;
  if (!revolution || !loop) return E_FAIL;

  // The generatrices where the bend starts and where it ends, each with the faces beyond it.
  QRVListPtrQRVCell startEdges, startFaces, endEdges, endFaces, freeFaces;
  // The code is held back and returned at the end, so the sides are sorted even when it is a
  // failure. The free faces are dropped here, whereas the inner loop split keeps what comes in
  // that place and drops the last list.
  const HRESULT result = QRVSmRevolFace(revolution, GetConfig())
                             .GetSupportCells(body, loop, startEdges, startFaces, endEdges, endFaces,
                                              pairFirsts, pairSeconds, freeFaces, sideFaces);
  auto takeSide = [&](const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& e,
                      QRVListPtrQRVCell& f) {
    e = edges;
    f = faces;
  };
  if (referenceFace && startFaces.Contains(referenceFace)) {
    takeSide(startEdges, startFaces, fixEdges, fixCells);
    GetListsCommonCells(endFaces, facesToTransform, fixSupports);
    // If an end face is itself to be transformed, the move lists stay empty and fixSupports goes
    // back holding the shared faces.
    if (fixSupports.IsEmpty()) takeSide(endEdges, endFaces, moveEdges, moveCells);
  } else if (referenceFace && endFaces.Contains(referenceFace)) {
    takeSide(endEdges, endFaces, fixEdges, fixCells);
    GetListsCommonCells(startFaces, facesToTransform, fixSupports);
    if (fixSupports.IsEmpty()) takeSide(startEdges, startFaces, moveEdges, moveCells);
  } else {
    // The reference lies on neither side: a side that is itself to be transformed tells the other.
    GetListsCommonCells(startFaces, facesToTransform, fixSupports);
    GetListsCommonCells(endFaces, facesToTransform, moveSupports);
    // If just the start is to be transformed, the end becomes the move side and the shared faces
    // pass to moveSupports, where the opposite case already has them. If both are, neither side is
    // taken and both support lists stay filled.
    if (!fixSupports.IsEmpty()) {
      if (moveSupports.IsEmpty()) {
        takeSide(endEdges, endFaces, moveEdges, moveCells);
        moveSupports = fixSupports;
        fixSupports.RemoveAll();
      }
    } else if (!moveSupports.IsEmpty()) {
      takeSide(startEdges, startFaces, moveEdges, moveCells);
    } else {
      return CreateErrorInValidRefFace();
    }
  }
  return result;
}

HRESULT QRVSmFoldUnfoldRevolTransfoFace::ComputeInnerLoopSplit(QRVCell* face, QRVLoop* loop, QRVCell*,
                                                               QRVBody* body, QRVListPtrQRVCell& pairFirsts,
                                                               QRVListPtrQRVCell& pairSeconds,
                                                               QRVListPtrQRVCell& excluded) {
  pairFirsts.RemoveAll();
  pairSeconds.RemoveAll();
  excluded.RemoveAll();
  auto* revolution = face && face->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(face) : nullptr;
  if (!revolution || !loop) return E_FAIL;
  // Needed to receive the call's results and then dropped, as an inner loop isn't split into
  // sides.
  QRVListPtrQRVCell startEdges, startFaces, endEdges, endFaces, curvedFaces;
  return QRVSmRevolFace(revolution, GetConfig())
      .GetSupportCells(body, loop, startEdges, startFaces, endEdges, endFaces, pairFirsts, pairSeconds,
                       excluded, curvedFaces);
}
