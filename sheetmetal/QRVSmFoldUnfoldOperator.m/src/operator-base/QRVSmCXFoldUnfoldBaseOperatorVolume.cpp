// The base's services that build bodies: the sheet volume rebuilt by trim by thickness, the merge, and
// faces put on new surfaces.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVSmBody.h"
#include "QRVSmCXFoldUnfoldBaseOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmMerge.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVTopOpInError.h"
#include "QRVZLPChangeSurfaceOperator.h"

namespace {
constexpr const char* InputCatalog = "QRVBendoraInputError";

// The code of a failure that names the error, with this file as its source.
HRESULT Naming(QRVError* error, int line) { return QRVError::GetReturn(2, error, nullptr, __FILE__, line); }
}  // namespace

HRESULT QRVSmCXFoldUnfoldBaseOperator::MergeBodies(QRVTopData& topData, QRVBody* bodyA, QRVBody* bodyB,
                                                   const QRVListPtrQRVCell& cells, QRVBody*& result) {
  result = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !bodyA || !bodyB) return E_FAIL;
  QRVSmBody(bodyB, GetSoftwareConfiguration()).DestroyCutting(cells);
  HRESULT code = E_FAIL;
  std::unique_ptr<QRVSmMerge> merge;
  try {
    QRVTopData copy(topData);
    merge.reset(QRVSmCreateMerge(factory, &copy, bodyA, bodyB, cells, 1));
    if (merge) {
      merge->SetFreezeMode(QRVBodyFreezeOff);
      merge->Run();
      result = merge->GetResult();
      if (result) code = S_OK;
    }
  } catch (const QRVException& e) {
    result = nullptr;
    code = Naming(e.Error(), __LINE__);
  }
  return code;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::ChangeSurfaces(QRVBody* body, QRVKBWJournalList* journal,
                                                      const QRVListPtrQRVFace& faces,
                                                      const QRVListPtrQRVSurface& newSurfaces,
                                                      QRVListPtrQRVFace& changedFaces, QRVBody*& result) {
  changedFaces.RemoveAll();
  result = nullptr;
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  QRVBody* changed = nullptr;
  try {
    const std::unique_ptr<QRVZLPChangeSurfaceOperator> op(
        QRVCreateChangeSurfaceOperator(GetFactory(), data, body));
    if (op && SUCCEEDED(op->SetFacesAndSurfaces(faces, newSurfaces)) && op->Run() == 0) {
      changed = op->GetResult();
      // The faces whose surface changed: the given faces less those the operator left.
      QRVListPtrQRVFace left;
      op->GetNotModifiedFaces(left);
      if (changed)
        for (QRVFace* face : faces)
          if (face && !left.Contains(face) && !changedFaces.Contains(face)) changedFaces.Append(face);
    }
  } catch (const QRVException& e) {
    // The caller reads the missing body.
    if (QRVError* error = e.Error()) error->Flush();
    changed = nullptr;
    changedFaces.RemoveAll();
  }
  if (changed) {
    QRVSmTopoTools::ReportTransformation(body, &data, 0, QRVKBWModificationsOnly);
    InsertJournal(journal, std::move(local));
  }
  result = changed;
  return S_OK;
}

QRVError* QRVSmCXFoldUnfoldBaseOperator::GetErrorFromDiagnosis(const QRVUnicodeString& key) const {
  static const struct {
    const char* diagnosis;
    const char* key;
  } table[] = {
      {"TopOpInShellSharpVRepLyingOnSmoothLateralEdgeDiag_ERR_6589", "QRVBendoraInputError_ERR_0712"},
      {"TopOpInShellG1ContactOnConvexSharpEdgeDiag_ERR_6588", "QRVBendoraInputError_ERR_0711"},
      {"TopOpInShellCurrentRestriction_ERR_6560", "QRVBendoraInputError_ERR_0713"},
      {"QRVSystemError_ERR_5506", "QRVBendoraInputError_ERR_0726"},
      {"TopOpInShellInconsistentLyingOnSides_ERR_6577", "QRVBendoraInputError_ERR_0708"},
  };
  for (const auto& entry : table)
    if (key.View() == entry.diagnosis) return new QRVBendoraInputError(entry.key, InputCatalog);
  return nullptr;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::CreateThickVolume(
    QRVTopData& topData, QRVBody* bodyToTrim, QRVBody* skin, QRVBody* support,
    const QRVSmTrimByThickSimplifyMode simplifyMode, const QRVListPtrQRVCell& supportFaces,
    unsigned char detachShapeTransformation, const QRVListPtrQRVSmCuttingEdge& cuttingEdges,
    const QRVRawCollint& sides, QRVListPtrQRVCell& invalidCells, QRVBody*& volume) {
  invalidCells.RemoveAll();
  volume = nullptr;
  if (!support) return E_FAIL;

  QRVListPtrQRVShell shells;
  QRVRawCollint orientations;
  double firstOffset = 0.0, secondOffset = 0.0;
  GetSkinShells(skin, shells, orientations, firstOffset, secondOffset);

  HRESULT code = E_FAIL;
  std::unique_ptr<QRVSmTrimByThick> trim;
  try {
    QRVTopData copy(topData);
    trim.reset(QRVSmCreateTrimByThick(support, &copy, bodyToTrim, QRVSmTrimByThickOrientPositive, skin,
                                      orientations, shells, firstOffset, secondOffset, 0));
    if (trim) {
      for (int i = 1; i <= cuttingEdges.Size(); ++i) {
        const QRVSmCuttingEdge* edge = cuttingEdges[i];
        if (!edge) continue;
        const short sharp = static_cast<short>(i <= sides.Size() ? sides[i] : 0);
        trim->SetSideForSplittingEdge(edge->GetEdge(), edge->GetShell(), static_cast<short>(edge->GetSide()),
                                      sharp);
      }
      trim->SetReportTransformation(1);
      trim->SetShapeTransfoDettachement(detachShapeTransformation);
      if (simplifyMode != QRVSmNoSimplify) {
        trim->SetSimplifyAroundBorderLyingOn(simplifyMode);
        trim->SetSimplifySupportFacesList(supportFaces);
      }
      if (trim->Run()) {
        volume = trim->GetResult();
        code = S_OK;
      } else {
        code = Naming(trim->GetError(), __LINE__);
      }
    }
  } catch (const QRVException& e) {
    code = Naming(e.Error(), __LINE__);
  }

  if (FAILED(code)) {
    bool named = false;
    if (trim) {
      QRVListPtrQRVCell tricky;
      QRVRawCollint flags;
      trim->GetTrickyCellsToThick(tricky, flags);
      invalidCells.Append(tricky);
      bool flagged = false;
      for (const int flag : flags) flagged = flagged || flag == 1;
      if (!tricky.IsEmpty() && flagged) {
        QRVError::QRVCleanLastError();
        const QRVBendoraInputError_var error =
            QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0708", InputCatalog);
        code = Naming(error.Get(), __LINE__);
        named = true;
      }
      if (!named) {
        const QRVError_var last = QRVError::QRVGetLastError(code);
        if (const auto* input = dynamic_cast<const QRVTopOpInError*>(last.Get())) {
          QRVList<const QRVTopDiagnosis*> diagnoses;
          input->GetDiagnosisList(diagnoses);
          QRVError_var found;
          for (const QRVTopDiagnosis* diagnosis : diagnoses) {
            if (!diagnosis) continue;
            found.Adopt(GetErrorFromDiagnosis(QRVUnicodeString(diagnosis->GetKey())));
            QRVListPtrQRVBody bodies;
            for (const QRVBaseUnknown_var& located : diagnosis->GetLocationBodies())
              if (auto* body = dynamic_cast<QRVBody*>(located.Get())) bodies.Append(body);
            GetCellsOfBodies(bodies, invalidCells);
            if (found) break;
          }
          if (found) {
            QRVError::QRVCleanLastError();
            code = Naming(found.Get(), __LINE__);
          } else {
            // The trim's own error still names the failure.
            code = Naming(last.Get(), __LINE__);
          }
        } else if (last) {
          code = Naming(last.Get(), __LINE__);
        }
      }
    }
    if (volume) AddGarbageBody(volume, "Failed TrimByThick Result");
    volume = nullptr;
  }
  return code;
}

HRESULT QRVSmCXFoldUnfoldBaseOperator::MergeStrips(QRVKBWJournalList* journal, QRVBody* body,
                                                   const QRVListPtrQRVCell& strips,
                                                   const QRVListPtrQRVCell& carried, QRVBody*& merged) {
  merged = nullptr;
  if (!journal || !body) return E_FAIL;
  if (strips.IsEmpty() || carried.IsEmpty()) return 0;
  std::unique_ptr<QRVKBWJournalList> local(CreateJournal());
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  const HRESULT code = CreateSimplify(body, strips, carried, data, &merged);
  const auto imageOf = [&](QRVCell* face) {
    QRVCell* image = nullptr;
    FindNewCell(local.get(), QRVTypeCode::Face, face, image);
    return dynamic_cast<QRVFace*>(image);
  };
  // A strip merged with a carried face went into the same face as it.
  bool took = false;
  if (SUCCEEDED(code) && merged) {
    QRVListPtrQRVCell carriedImages;
    for (QRVCell* face : carried)
      if (QRVFace* image = imageOf(face)) carriedImages.Append(image);
    for (QRVCell* strip : strips)
      if (QRVFace* image = imageOf(strip); image && carriedImages.Contains(image)) took = true;
  }
  if (FAILED(code) || !merged || !took) {
    if (merged) AddGarbageBody(merged, "Merged Strips Body");
    merged = nullptr;
    // The strips would stay, and the bends with them.
    return QRVSmNamed(FAILED(code) ? code : E_FAIL, "QRVBendoraInputError_ERR_0727", QRV_HERE);
  }
  // Each bottom face and its top face, followed into the faces they went into, typed and linked there.
  const auto typeOf = [](QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    if (face) QRVSmExtractTools::GetFaceType(face, type);
    return type;
  };
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* bottom = static_cast<QRVFace*>(cell);
    if (typeOf(bottom) != QRVSmBottomFace) continue;
    QRVFace* newBottom = imageOf(bottom);
    QRVFace* top = GetFavoriteLinkedFace(bottom);
    QRVFace* newTop = top ? imageOf(top) : nullptr;
    if (!newBottom || !newTop) continue;
    if (typeOf(newBottom) != QRVSmBottomFace || typeOf(newTop) != QRVSmTopFace ||
        GetFavoriteLinkedFace(newBottom) != newTop)
      QRVSmExtractTools::SetBottomTopLinkedFaces(newBottom, newTop);
  }
  QRVSmTopoTools::ReportTransformation(QRVBody_var(body), &data, 0, QRVKBWAllOrders);
  journal->InsertJournal(local.release());
  return 0;
}

bool QRVSmCXFoldUnfoldBaseOperator::ComesFrom(QRVKBWJournalList* journal, QRVCell* face,
                                              const std::function<bool(QRVCell*)>& holds) {
  if (!journal || !face) return false;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(face, origins);
  for (QRVGeometry* origin : origins)
    if (auto* cell = dynamic_cast<QRVCell*>(origin); cell && holds(cell)) return true;
  return false;
}
