// The run of a bend fillet: one host fillet per pair of support shells, gathered into one body, with its
// splitting elements and its journal.
#include "QRVSmFilletOperator.h"

#include <memory>
#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVDynFillet.h"
#include "QRVSmBody.h"
#include "QRVSmExtremity.h"
#include "QRVSmOwnedBody.h"

namespace {

// A body's faces, as a shell fillet takes them.
QRVListPtrQRVFace FacesOf(const QRVDomain& domain) {
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : domain.GetAllCells(2))
    if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
  return faces;
}

// Every edge and face of a trimmed support: its modifications stay in the journal.
void AppendTrimmedCells(QRVBody* support, QRVDynSegmentationMode mode, QRVListPtrQRVCell& cells) {
  // When neither support is trimmed the list stays empty, and RemoveInvalidModification then has
  // no cell to protect.
  if (!support || mode != QRVDynTrim) return;
  cells.Append(support->GetAllCells(1));
  cells.Append(support->GetAllCells(2));
}

// The contact edges of one support that are edges of the result, in the fillet's order.
void KeepResultContacts(const QRVDynFillet& fillet, int support, const QRVListPtrQRVCell& resultEdges,
                        QRVListPtrQRVGeometry& geometries, QRVRawCollint& codes) {
  // Geometries and codes grow in step, because GetSplittingElements later pairs them by index.
  // With contacts e1, e2, e3, two sides 1 and 2, and e2 absent from the result, e1 is added with
  // code 1 and e3 with code 0, since sides has no third entry.
  QRVListPtrQRVGeometry contacts;
  QRVRawCollint sides;
  fillet.GetSplittingElements(support, contacts, sides);
  for (int i = 1; i <= contacts.Size(); ++i) {
    if (!resultEdges.Contains(dynamic_cast<QRVCell*>(contacts[i]))) continue;
    geometries.Append(contacts[i]);
    codes.Append(i <= sides.Size() ? sides[i] : 0);
  }
}

}  // namespace

// Neither support is trimmed by default, so GetResultSupports gives both back whole, without
// asking the journal.
QRVSmFilletOperator::QRVSmFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first,
                                         QRVBody* second)
    : QRVSmFilletOperator(factory, topData, first, second, QRVDynNoTrimWithTrace, QRVDynNoTrimWithTrace) {}

QRVSmFilletOperator::QRVSmFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first,
                                         QRVBody* second, const QRVDynSegmentationMode& firstMode,
                                         const QRVDynSegmentationMode& secondMode)
    : QRVSmInternalTopoOperator(factory, topData), _supports{first, second}, _modes{firstMode, secondMode} {}

// Returns 1 on success and 0 on failure, with the detail in _errorCode. The normals are computed
// as a test of the supports, and their values are dropped: if they cannot be found, no fillet is
// tried.
int QRVSmFilletOperator::RunOperator() {
  QRVMathPoint P1, P2;
  QRVMathVector N1, N2;
  SetErrorCode(GetSupportNormal(P1, N1, P2, N2));
  if (_errorCode < 0) return 0;
  SetErrorCode(RunBuildFromFillet());
  return _errorCode >= 0 ? 1 : 0;
}

void QRVSmFilletOperator::SetErrorCode(HRESULT code) {
  _errorCode = code;
  if (code >= 0) return;
  // The error travels in the code; the base keeps it too, for callers that ask the operator base.
  QRVError_var error = QRVError::QRVGetLastError(code);
  SetError(error.Get());
}

// The result decides the outcome, not the code alone: with no body the code of ComputeFillet goes
// back, and with a body the method returns 0 even if the last pair of shells failed. The lists are
// emptied first, so a second run does not add to the contacts of the first.
HRESULT QRVSmFilletOperator::RunBuildFromFillet() {
  _splittingGeometries.RemoveAll();
  _splittingCodes.RemoveAll();
  if (!GetFactory() || !_supports[0] || !_supports[1]) return E_FAIL;

  // The run writes to a journal of its own, so that modifications can be removed from it before
  // the operator's journal sees them.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), local.get());
  QRVListPtrQRVGeometry geometries1, geometries2;
  QRVRawCollint codes1, codes2;
  QRVBody* result = nullptr;
  const HRESULT code = ComputeFillet(topData, geometries1, codes1, geometries2, codes2, &result);
  if (!result) return code;

  // Support 1 comes before support 2 in both lists; changing the order in one of them would give
  // edges the codes of others.
  _splittingGeometries.Append(geometries1);
  _splittingGeometries.Append(geometries2);
  _splittingCodes.Append(codes1);
  _splittingCodes.Append(codes2);
  SetResult(result);

  QRVKBWJournalList* journal = GetJournal();
  // Without a journal on the operator there is nobody to hand the local one to, and it is deleted
  // on return.
  if (!journal) return 0;
  local->Tass();
  QRVBendoraJournalTools::DumpKBWJournal("Journal Fillet Avant Remove Modif", local.get());
  // A support that is not trimmed keeps its cells: modifications of them would only confuse the naming.
  QRVListPtrQRVCell protectedCells;
  AppendTrimmedCells(_supports[0], _modes[0], protectedCells);
  AppendTrimmedCells(_supports[1], _modes[1], protectedCells);
  // The clean-up has to come before InsertJournal, which receives the local journal itself; after
  // release() the local pointer is null.
  RemoveInvalidModification(local.get(), protectedCells);
  local->Tass();
  journal->InsertJournal(local.release());
  QRVBendoraJournalTools::DumpKBWJournal("Journal Fillet", journal);
  return 0;
}

// Tries each shell of the first support against each shell of the second, so supports of 2 and 3
// shells lead to 6 calls of CreateFillet. A pair that fails is left out and the loop goes on. The
// code returned is that of the last pair tried, or E_FAIL if there was none, so a caller has to
// look at the result first.
HRESULT QRVSmFilletOperator::ComputeFillet(QRVTopData& topData, QRVListPtrQRVGeometry& geometries1,
                                           QRVRawCollint& codes1, QRVListPtrQRVGeometry& geometries2,
                                           QRVRawCollint& codes2, QRVBody** result) {
  geometries1.RemoveAll();
  codes1.RemoveAll();
  geometries2.RemoveAll();
  codes2.RemoveAll();
  *result = nullptr;
  if (!GetFactory() || !_supports[0] || !_supports[1]) return E_FAIL;

  HRESULT code = E_FAIL;
  // These hold until a shell with faces sets them from its first face, and a shell without faces
  // leaves the values of the one before.
  QRVMathDirection N1(1, 0, 0), N2(1, 0, 0);
  // Working copies for the marking calls, so the members keep the values they had at the start of
  // the run.
  int facesInfo = _facesInfo, edgesInfo = _edgesInfo;
  QRVListPtrQRVBody fillets;
  // Declared outside both loops because fillets keeps bare pointers: the bodies have to last until
  // the gathering at the end, and their owners are destroyed when the method returns.
  std::vector<QRVSmOwnedBody> made;
  for (QRVDomain* domain1 : _supports[0]->GetDomains()) {
    QRVListPtrQRVFace faces1;
    QRVBody* shell1 = nullptr;
    const bool madeShell1 = CreateBodyShell(domain1, faces1, &shell1) >= 0;
    // The shell is made of the support's own faces: it goes alone.
    const QRVSmOwnedBody ownedShell1(*GetFactory(), shell1, QRVSmRemoval::Alone);
    // A domain that is not a shell is skipped here, without touching the code. Otherwise shell1
    // serves the whole inner loop and is removed once the second support is done.
    if (!madeShell1 || !shell1) continue;
    if (!faces1.IsEmpty()) QRVSmBody(shell1, GetSoftwareConfiguration()).GetNormalFaceInShell(faces1[1], N1);
    for (QRVDomain* domain2 : _supports[1]->GetDomains()) {
      QRVListPtrQRVFace faces2;
      QRVBody* shell2 = nullptr;
      const bool madeShell2 = CreateBodyShell(domain2, faces2, &shell2) >= 0;
      const QRVSmOwnedBody ownedShell2(*GetFactory(), shell2, QRVSmRemoval::Alone);
      if (!madeShell2 || !shell2) continue;
      if (!faces2.IsEmpty())
        QRVSmBody(shell2, GetSoftwareConfiguration()).GetNormalFaceInShell(faces2[1], N2);
      QRVBody_var fillet;
      QRVListPtrQRVGeometry pair1, pair2;
      QRVRawCollint pairCodes1, pairCodes2;
      code = CreateFillet(topData, shell1, domain1, 1, faces1, shell2, domain2, 1, faces2, fillet, pair1,
                          pairCodes1, pair2, pairCodes2);
      // Gathered below: each fillet's domains go on in the result, so it goes alone.
      if (fillet.Get()) made.emplace_back(*GetFactory(), fillet.Get(), QRVSmRemoval::Alone);
      // The contacts of a pair are taken over when its fillet succeeded, so a failed pair leaves
      // no splitting elements behind.
      if (code >= 0) {
        geometries1.Append(pair1);
        codes1.Append(pairCodes1);
        geometries2.Append(pair2);
        codes2.Append(pairCodes2);
        QRVListPtrQRVCell cells;
        for (QRVGeometry* g : pair1) cells.Append(dynamic_cast<QRVCell*>(g));
        for (QRVGeometry* g : pair2) cells.Append(dynamic_cast<QRVCell*>(g));
        fillets.Append(fillet.Get());
        // The fillet is already in the list, so a failed marking changes the code but does not
        // take the fillet out of the result.
        code = MarkFaceAndLateralEdges(fillet, N1, N2, cells, topData.GetJournal(), facesInfo, edgesInfo);
        if (code >= 0 && IsMarkWireMode())
          IncreaseEdgesSupportInfo(shell1, shell2, topData.GetJournal(), _edgesInfo - 1);
      }
    }
  }

  // With no fillet at all the result stays null, which RunBuildFromFillet takes as failure.
  if (!fillets.IsEmpty()) {
    QRVSmBody gather(GetSoftwareConfiguration());
    for (QRVBody* fillet : fillets) gather.Append(fillet);
    *result = gather.GetBody();
  }
  return code;
}

// Wraps one shell in a body of its own, as the fillet takes bodies. The domain must have dimension
// 2, so a wire is refused with a null body and an empty list. The faces keep the order of the
// domain, and the first one later gives the shell its normal.
HRESULT QRVSmFilletOperator::CreateBodyShell(QRVDomain* domain, QRVListPtrQRVFace& faces,
                                             QRVBody** body) const {
  faces.RemoveAll();
  *body = nullptr;
  if (!GetFactory() || !domain || domain->GetDimension() != 2) return E_FAIL;
  *body = GetFactory()->CreateBody(1, "Unknown");
  (*body)->AddDomain(*domain, QRVDomain::InBody);
  (*body)->Completed(0);
  faces = FacesOf(*domain);
  return 0;
}

// Makes the fillet of one pair of shells: CreateFilletRibbon supplies the ribbons, each is run
// alone with its own journal, and the bodies are gathered into one. The contacts are collected on
// the way, since they can be asked for while the ribbon's operator exists.
HRESULT QRVSmFilletOperator::CreateFillet(const QRVTopData& topData, QRVBody* body1, QRVDomain* domain1,
                                          short side1, const QRVListPtrQRVFace& faces1, QRVBody* body2,
                                          QRVDomain* domain2, short side2, const QRVListPtrQRVFace& faces2,
                                          QRVBody_var& fillet, QRVListPtrQRVGeometry& geometries1,
                                          QRVRawCollint& codes1, QRVListPtrQRVGeometry& geometries2,
                                          QRVRawCollint& codes2) {
  fillet = QRVBody_var();
  geometries1.RemoveAll();
  codes1.RemoveAll();
  geometries2.RemoveAll();
  codes2.RemoveAll();
  if (!GetFactory()) return E_FAIL;
  if (GetExtremityOperator() && !_extremities.IsEmpty()) SetDefaultExtremities();

  QRVListPtrQRVDynFaceFaceFilletRibbon ribbons;
  QRVDynFaceFaceFilletRibbon* left = nullptr;
  QRVDynFaceFaceFilletRibbon* right = nullptr;
  std::unique_ptr<QRVSmExtremity> min;
  HRESULT code = E_FAIL;
  try {
    // Has to come before the ribbons are made, so that a double body from an earlier pair is not
    // handed to QRVCreateDynFillet here.
    InitDoubleBody(body1, body2);
    code = CreateFilletRibbon(body1, domain1, side1, faces1, body2, domain2, side2, faces2, ribbons, left,
                              right);
    // The inner ends of the outer ribbons meet other ribbons: they stop square there.
    if (left && right) min = std::make_unique<QRVSmMinExtremity>();
    QRVSmBody gather(GetSoftwareConfiguration());
    for (QRVDynFaceFaceFilletRibbon* ribbon : ribbons) {
      if (!ribbon) continue;
      // With ribbons L, a, b, R, where L is left and R is right, L takes the first branch, R the
      // second, and a and b the last. If left or right is null, min is null too and the
      // extremities stay as they are.
      if (min) {
        if (ribbon == left)
          SetLeftExtremity(min.get());
        else if (ribbon == right)
          SetRightExtremity(min.get());
        else
          SetMinExtremities(min.get());
      }
      // Declared before ribbonData and platform, which use it, so it is destroyed after them when
      // it is not handed over.
      auto local = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
      QRVTopData ribbonData(topData.GetSoftwareConfiguration(), local.get());
      std::unique_ptr<QRVDynFillet> platform(QRVCreateDynFillet(GetFactory(), &ribbonData, _doubleBody));
      if (platform) {
        // The option, the ribbon and the freeze mode all have to be set before Run, and the result
        // is read after it.
        if (IsRibbonPreserveExtremitiesOptionOptionAllowed()) ribbon->SetPreserveExtremitiesForSheetMetal();
        platform->Append(ribbon);
        platform->SetFreezeMode(QRVBodyFreezeOff);
        platform->Run();
        // Its domains go on in the gathered fillet: it goes alone.
        const QRVSmOwnedBody owned(*GetFactory(), platform->GetResult(), QRVSmRemoval::Alone);
        if (QRVBody* body = owned.Get()) {
          // Contacts are checked against the edges of this ribbon's own body, so a trace that did
          // not become an edge of it is dropped.
          const QRVListPtrQRVCell edges = body->GetAllCells(1);
          KeepResultContacts(*platform, 1, edges, geometries1, codes1);
          KeepResultContacts(*platform, 2, edges, geometries2, codes2);
          gather.Append(body);
        }
      }
      // The pair's journal takes the ribbon's journal over, even when the ribbon gave no body.
      if (topData.GetJournal()) topData.GetJournal()->InsertJournal(local.release());
    }
    fillet = gather.GetBody();
  } catch (const QRVException& e) {
    // The fillet is assigned as the last step of the try block, so after an exception it is still
    // null and this code is the one returned.
    code = QRVError::GetReturn(2, e.Error(), nullptr, QRV_HERE);
  }
  // The ribbons belong to this method. They are deleted after the loop, when the operators that
  // used them are gone, and also after a caught exception.
  for (QRVDynFaceFaceFilletRibbon* ribbon : ribbons) delete ribbon;
  // A gathered body counts as success, even if CreateFilletRibbon returned an error code.
  if (fillet.Get()) code = 0;
  return code;
}

// For a trimmed support this needs the result and the journal of a finished run. If the first
// support fails, the second is not tried and stays null.
HRESULT QRVSmFilletOperator::GetResultSupports(QRVBody** first, QRVBody** second) {
  *first = *second = nullptr;
  HRESULT code = GetResultSupport(GetJournal(), _supports[0], GetResult(), _modes[0], first);
  if (code >= 0) code = GetResultSupport(GetJournal(), _supports[1], GetResult(), _modes[1], second);
  return code;
}

HRESULT QRVSmFilletOperator::GetResultSupport(QRVKBWJournalList* journal, QRVBody* support, QRVBody* result,
                                              const QRVDynSegmentationMode& mode, QRVBody** out) const {
  *out = nullptr;
  if (!support) return E_FAIL;
  QRVSmBody tool(GetSoftwareConfiguration());
  if (mode != QRVDynTrim) {
    tool.Append(support);
    *out = tool.GetBody();
    return 0;
  }
  // A trimmed support is what the journal made of its faces in the result; the ribbon's faces, which
  // the journal creates from them too, are not part of it.
  tool.SetBody(result);
  QRVListPtrQRVCell faces;
  // If the journal gives F1, F2 and the ribbon face R for a face F, F1 and F2 are kept, and R is
  // left out as a creation. An image that two support faces share is added once.
  for (QRVCell* face : support->GetAllCells(2)) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, face, images);
    for (QRVCell* image : images)
      if (dynamic_cast<QRVFace*>(image) && !IsCellCreateOrder(image, journal) && !faces.Contains(image))
        faces.Append(image);
  }
  return tool.CreateOrientedBody(faces, *out);
}

// Hands out the warning if it holds this one diagnosis. Other warnings, and an exception while
// reading them, give 0 with a null warning, so the caller has to test the pointer and not the
// code.
HRESULT QRVSmFilletOperator::GetWarning(QRVDynFillet* fillet, QRVError** warning) const {
  *warning = nullptr;
  if (!fillet) return E_FAIL;
  try {
    QRVTopOpInError* opWarning = fillet->GetWarning();
    if (!opWarning) return 0;
    QRVList<const QRVTopDiagnosis*> diagnoses;
    opWarning->GetDiagnosisList(diagnoses);
    for (const QRVTopDiagnosis* diagnosis : diagnoses)
      if (diagnosis->GetKey() == QRVString("TopOpInSupportRelimitationNotAsExpected_6116")) {
        *warning = opWarning;
        break;
      }
  } catch (const QRVException& e) {
    e.Error()->Flush();
  }
  return 0;
}

void QRVSmFilletOperator::GetSplittingElements(QRVListPtrQRVGeometry& geometries,
                                               QRVRawCollint& codes) const {
  geometries.RemoveAll();
  codes.RemoveAll();
  geometries.Append(_splittingGeometries);
  codes.Append(_splittingCodes);
}

// Makes new cutting edges at each call, and the caller has to delete them. If the two lists differ
// in size the pairs cannot be trusted to match, and the answer is empty.
void QRVSmFilletOperator::GetSplittingElements(QRVListPtrQRVSmCuttingEdge& edges) const {
  edges.RemoveAll();
  if (_splittingGeometries.IsEmpty() || _splittingGeometries.Size() != _splittingCodes.Size()) return;
  for (int i = 1; i <= _splittingGeometries.Size(); ++i)
    edges.Append(
        new QRVSmCuttingEdge(dynamic_cast<QRVEdge*>(_splittingGeometries[i]), _splittingCodes[i], nullptr));
}

// The same test that RunOperator makes first, without building anything or setting the error code.
HRESULT QRVSmFilletOperator::IsValidSupports() const {
  QRVMathPoint P1, P2;
  QRVMathVector N1, N2;
  return GetSupportNormal(P1, N1, P2, N2);
}

// ComputeExtremum gives four points; the two outer ones go back and the two inner ones are
// dropped.
HRESULT QRVSmFilletOperator::GetMinSupportIntersection(QRVMathPoint& low, QRVMathPoint& high) const {
  QRVMathDirection N1(1, 0, 0), N2(1, 0, 0);
  QRVMathPoint innerLow, innerHigh;
  return ComputeExtremum(N1, N2, low, innerLow, innerHigh, high);
}

// An edge, a vertex or a null cell gives 0, since the cast then yields null.
unsigned char QRVSmFilletOperator::IsValidSupportCell(QRVCell* cell) const {
  return dynamic_cast<QRVFace*>(cell) != nullptr;
}

HRESULT QRVSmFilletOperator::InitDoubleBody(QRVBody*, QRVBody*) {
  _doubleBody = nullptr;
  return 0;
}

// The previous joined body is removed before its pointer is replaced. If a body is missing,
// JointBodies leaves _doubleBody null rather than pointing to the removed one.
HRESULT QRVSmFilletOperator::SetDoubleBody(QRVBody* first, QRVBody* second) {
  Remove(_doubleBody);
  _doubleBody = nullptr;
  return JointBodies(first, second, &_doubleBody);
}

HRESULT QRVSmFilletOperator::JointBodies(QRVBody* first, QRVBody* second, QRVBody** out) const {
  *out = nullptr;
  if (!first || !second) return E_FAIL;
  QRVSmBody tool(GetSoftwareConfiguration());
  tool.Append(first);
  tool.Append(second);
  *out = tool.GetBody();
  return 0;
}

// The journal lives for this call alone, so the projection leaves no entries in the operator's own
// journal.
HRESULT QRVSmFilletOperator::ProjectBody(QRVBody* body, QRVBody* support, QRVBody** out) const {
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  return CreateProjection(body, support, QRVMathInfinite, topData, out);
}
