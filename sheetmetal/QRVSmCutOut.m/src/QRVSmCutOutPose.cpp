// A profile that already lies on the skin is laid down there rather than extruded. The laid wires are
// turned so that, about the skin's normal, each contour keeps the material that the cut-out leaves, and
// the side reference records where that material is.
#include <algorithm>

#include "QRVBendoraJournalTools.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVLayDown.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopFill.h"
#include "QRVZLPFace.h"
#include "QRVZLPTopExtract.h"

using namespace QRVSmCutOut;

namespace {

// From these levels a thick profile's journal keeps the cells of the skin.
constexpr short ThickKeepsSkinLevel = 360;
// Compared with the value of CutOutModificationLevel(1), so a thick profile below level 360 can
// still keep the skin's cells.
constexpr short ThickKeepsSkinModification = 3;
// From this level an open profile along a skin edge takes the normal of a planar face there.
constexpr short NormalAlongEdgeLevel = 223;

// Lists count from 1 here, so faces[1] is the first face. A null body and a body without faces
// both give null, which lets OrientContour test one pointer after a fill that failed.
QRVFace* FirstFace(const QRVBody* body) {
  if (!body) return nullptr;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}

}  // namespace

// Crosses the profile with the skin, extracts the part of the skin that the crossing designates
// and lays the profile on it. Both laying methods call this first and read the laid body through
// GetResult(), so they test the result as well as the returned code.
HRESULT QRVSmCutOutNewOperator::ProfileBodyPoseSurExtractBody() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) ThrowMappingError(__FILE__, __LINE__);
  _Journal = NewJournal(_Config);
  _ConfusionArea = false;
  QRVBody* support = _SkinBody;

  QRVBody* crossing = nullptr;
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVHybIntersect> intersect(
        QRVCreateTopIntersect(factory, &topData, _ProfileBody, support));
    intersect->Run();
    crossing = intersect->GetResult();
  });
  if (crossing) CheckShapeForConfusion(crossing);
  // In a confusion area the crossing itself becomes the result, so it must not be removed. Nothing
  // is laid then, and the operator's journal receives nothing from here.
  if (_ConfusionArea) {
    SetResult(crossing);
    return S_OK;
  }

  QRVBody* extract = nullptr;
  if (crossing) {
    Guarded([&] {
      QRVTopData topData(_Config, nullptr);
      const std::unique_ptr<QRVZLPTopExtract> extractor(QRVCreateZLPTopExtract(factory, topData, support));
      extractor->SetBody(crossing, 0, 0);
      if (QRVError_var failed = extractor->Run()) failed->Flush();
      extract = extractor->GetResult();
    });
    Remove(crossing);
  }

  HRESULT code = S_OK;
  // Without a crossing or an extract, the profile is laid on the whole skin.
  QRVBody* laidOn = extract ? extract : support;
  auto local = NewJournal(_Config);
  QRVTopData poseData(_Config, local.get());
  QRVBody* laid = nullptr;
  // A laying that fails and one that ends without a body are told apart by their keys, 0320 and
  // 0380. Neither returns at once, because the extract still has to be removed below.
  if (!Guarded([&] {
        const std::unique_ptr<QRVHybProject> pose(
            QRVCreateTopPoseSur(factory, &poseData, _ProfileBody, laidOn));
        pose->Run();
        laid = pose->GetResult();
      })) {
    code = Failure("QRVSmCutOutError_ERR_0320", __LINE__);
  } else if (!laid || !_Journal) {
    code = Failure("QRVSmCutOutError_ERR_0380", __LINE__);
  } else {
    SetResult(laid);
    // Must come before HandOver: poseData writes to the local journal, which the next line moves
    // away.
    FormatPosageJournalForBorderEdges(poseData, _ProfileBody, laid, laidOn);
    HandOver(_Journal.get(), std::move(local));
  }

  // The shape's journal relates it to the profile alone.
  QRVListPtrQRVGeometry skinCells;
  // An edge of the skin that is also an edge of the profile stays out of skinCells. Forgetting it
  // would also drop what the journal says about the profile's own edge.
  const QRVList<QRVCell*> profileEdges = _ProfileBody->GetAllCells(1);
  for (QRVCell* cell : support->GetAllCells(-1))
    if (cell->GetDimension() != 1 || !profileEdges.Contains(cell)) skinCells.Append(cell);
  // A thick profile at level 360 keeps the skin's cells; at 359 it does so only with a
  // modification level of 3 or more. A profile that is not thick has them forgotten at every
  // level.
  const bool keepsSkin = _ThickProfile && (_Level >= ThickKeepsSkinLevel ||
                                           CutOutModificationLevel(1) >= ThickKeepsSkinModification);
  if (!keepsSkin) _Journal->ForgetObjects(skinCells);
  _Journal->Tass();
  QRVMfJournalToolsBox::RemoveInfos(_Journal.get());

  // The journal passes to the operator's own list only after a success; release() gives up
  // ownership at that moment, so _Journal is empty afterwards.
  if (code >= 0 && GetJournal()) {
    GetJournal()->InsertJournal(_Journal.release());
    GetJournal()->Tass();
  }
  Remove(extract);
  return code;
}

// Lays the profile, takes the skin's normal, then has OrientContour append a sign for each contour
// before ReOrientWires runs. The list is emptied first so that signs of an earlier run cannot mix
// with the new ones.
HRESULT QRVSmCutOutNewOperator::PoseClosedProfileInSketchOnShell() {
  _WireOrientations.RemoveAll();
  if (!GetFactory()) ThrowMappingError(__FILE__, __LINE__);
  const HRESULT laid = ProfileBodyPoseSurExtractBody();
  if (laid < 0 || !GetResult()) return laid;

  QRVEdge* profileEdge = FirstEdge(_ProfileBody);
  if (!_SkinBody || !EdgeMiddle(profileEdge, _SideReferencePoint)) return E_FAIL;
  // The normal is looked up at a point of the laid result, whereas the side reference point stays
  // on the profile's own edge.
  QRVMathPoint onSkin;
  if (!EdgeMiddle(FirstEdge(GetResult()), onSkin)) return E_FAIL;
  _SkinNormal = QRVMathDirection(1, 0, 0);
  QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(_SkinBody), onSkin, _SkinNormal);
  if (!_SketchSupport) return E_FAIL;

  bool first = true;
  for (QRVDomain* contour : _ProfileBody->GetDomains()) {
    // Each contour is filled in a temporary body of its own, so that an island is also seen as an
    // outer border. MultiContoursManagement deals with the nesting.
    QRVBody* alone = NewBody();
    if (!alone) continue;
    alone->AddDomain(*contour);
    alone->Completed();
    const HRESULT oriented = OrientContour(*alone, *contour, first);
    // Removed before the code is tested, so a failed contour leaves no temporary body behind.
    Remove(alone);
    if (FAILED(oriented)) return oriented;
    first = false;
  }
  return ReOrientWires();
}

// The sense of one contour against the loop of its filling face: the face's loop runs so that the face
// lies on its left about the sketch normal, so the contour's wanted sense follows from the two senses
// and from the sketch normal against the skin's.
HRESULT QRVSmCutOutNewOperator::OrientContour(QRVBody& alone, QRVDomain& contour, bool first) {
  QRVBody* filled = nullptr;
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVShellFromClosedWire> fill(
        QRVCreateShellFromClosedWire(_Factory, &topData, QRVListPtrQRVBody{&alone}, _SketchSupport));
    fill->Run();
    filled = fill->GetResult();
  });
  QRVFace* face = FirstFace(filled);
  if (!face) return E_FAIL;
  QRVMathDirection normal(1, 0, 0);
  QRVSmBody(filled, _Config).GetNormalFaceInShell(face, normal);
  // Positive when the filled face and the skin look the same way, negative when they are opposed;
  // only the sign matters below.
  const double sketchAgainstSkin = normal * _SkinNormal;

  short inWire = QRVDomain::Undetermined;
  QRVEdge* edge = FirstEdgeOfWire(&contour, inWire);
  if (!edge || inWire == QRVDomain::Undetermined) return E_FAIL;
  QRVCrvParam middle;
  QRVMathPoint point;
  if (!EdgeMiddle(edge, point, &middle)) return E_FAIL;
  const QRVMathVector tangent = edge->GetTangent(middle);
  const QRVMathVector alongWire = inWire * tangent;

  if (face->GetLoopCount() < 1) return E_FAIL;
  short inLoop = QRVDomain::Undetermined;
  face->GetLoop(1)->Locate(edge, &inLoop);
  if (inLoop == QRVDomain::Undetermined) return E_FAIL;
  const QRVMathVector alongLoop = inLoop * tangent;

  // The tangent's own sense cancels out, as it enters both vectors. With loop and wire running
  // alike and opposed normals, 1 * -1 is negative and gives -1; if the wire also runs against the
  // loop, -1 * -1 gives 1. A product of exactly 0 counts as 1.
  _WireOrientations.Append((alongLoop * alongWire) * sketchAgainstSkin < 0 ? -1 : 1);
  // Points from the edge into the filled face: a normal (0,0,1) and a loop running along (1,0,0)
  // give (0,1,0), the left side. Only the first contour sets it.
  if (first) _SideReferenceDirection = Unitised(normal ^ alongLoop);
  return S_OK;
}

HRESULT QRVSmCutOutNewOperator::PoseOpenProfileOrPWYCurveOnShell() {
  const HRESULT laid = ProfileBodyPoseSurExtractBody();
  if (laid < 0 || !GetResult() || !_ProfileBody) return laid;
  // An open profile must stay in one piece on the skin; a laying that yields several wires, or
  // none, is refused.
  if (GetResult()->GetDomainCount() != 1) return Failure("QRVSmCutOutError_ERR_0460", __LINE__);

  if (_ProfileBody->GetDomainCount() < 1) return E_FAIL;
  short sign = QRVDomain::Undetermined;
  QRVEdge* edge = dynamic_cast<QRVWire*>(_ProfileBody->GetDomain(1))
                      ? FirstEdgeOfWire(_ProfileBody->GetDomain(1), sign)
                      : nullptr;
  QRVCrvParam middle;
  QRVMathPoint point;
  if (!edge || !EdgeMiddle(edge, point, &middle)) return E_FAIL;
  const QRVMathVector tangent = (sign == -1 ? -1.0 : 1.0) * QRVMathVector(edge->GetTangent(middle));

  QRVEdge* laidEdge = FirstEdge(GetResult());
  if (!laidEdge) return E_FAIL;
  // The carriers are the skin's cells on which the laid edge lies. The first one decides: a face
  // gives its normal directly, an edge needs a choice among the faces around it.
  const QRVList<QRVCell*> carriers = laidEdge->GetCarriers(_SkinBody);
  if (carriers.IsEmpty()) return E_FAIL;

  QRVSmBody skin(_SkinBody, _Config);
  QRVMathDirection normal(1, 0, 0);
  QRVCell* carrier = carriers[1];
  if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
    skin.GetNormalFaceInShell(face, normal);
  } else if (_Level >= NormalAlongEdgeLevel && carrier->GetDimension() == 1) {
    QRVListPtrQRVFace around;
    skin.GetBoundingFaces(carrier, around);
    if (around.IsEmpty()) return E_FAIL;
    // The last face is the fallback when none is planar; otherwise the first planar one replaces
    // it. With a curved face then a planar one, the planar face is taken but is not around[1], so
    // its normal is computed at the point.
    QRVFace* taken = around[around.Size()];
    for (QRVFace* face : around)
      if (face->IsPlanar()) {
        taken = face;
        break;
      }
    if (taken == around[1] && taken->IsPlanar()) {
      skin.GetNormalFaceInShell(taken, normal);
    } else {
      skin.GetNormalFace(point, taken, normal);
      // The normal computed at the point is turned here when the face is reversed in the skin.
      // Without this the side reference would point to the opposite side on such faces.
      short inSkin = 1;
      skin.GetCellOrientation(taken, inSkin);
      if (inSkin == -1) normal = QRVMathDirection(-1.0 * normal);
    }
  } else {
    return E_FAIL;
  }
  _SideReferencePoint = point;
  // The operands are in the other order than in OrientContour, so this is the right side: a
  // tangent (1,0,0) and a normal (0,0,1) give (0,-1,0).
  _SideReferenceDirection = Unitised(tangent ^ normal);
  return laid;
}

HRESULT QRVSmCutOutNewOperator::MultiContoursManagement() {
  if (!GetResult() || !_ProfileBody || !_Factory || !_ProfileIsSketch) return E_FAIL;
  if (_ProfileBody->GetDomainCount() == 1) return S_OK;
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !_SketchSupport) return E_FAIL;

  // The whole profile is filled at once, unlike in OrientContour, so that nested contours show up
  // as inner loops.
  QRVBody* filled = nullptr;
  Guarded([&] {
    QRVTopData topData(_Config, nullptr);
    const std::unique_ptr<QRVShellFromClosedWire> fill(
        QRVCreateShellFromClosedWire(_Factory, &topData, QRVListPtrQRVBody{_ProfileBody}, _SketchSupport));
    fill->Run();
    filled = fill->GetResult();
  });
  if (!filled || filled->GetCellCount(2) == 0) return E_FAIL;

  // Every contour was laid, or extruded, alone, and so runs as the outer border of what it bounds: the
  // islands, the inner loops of the filled sketch, are the ones to turn. The sketch may give its contours
  // in any order; an island given first must not turn the outer border instead, which would keep the slug
  // and cut the sheet away around it.
  QRVList<QRVLoop*> candidates;
  for (QRVCell* cell : filled->GetAllCells(2))
    for (QRVLoop* loop : static_cast<QRVFace*>(cell)->GetLoops())
      if (loop->GetLocation() == QRVLoop::Inner) candidates.Append(loop);
  candidates.RemoveDuplicates();
  short sign = 0;
  // Without inner loops, as with separate holes side by side, there is nothing to turn.
  if (!FirstEdgeOfWire(_ProfileBody->GetDomain(1), sign) || candidates.IsEmpty()) return S_OK;

  QRVList<QRVDomain*> toTurn;
  for (QRVDomain* domain : GetResult()->GetDomains()) {
    QRVEdge* edge = FirstEdgeOfWire(domain, sign);
    if (!edge) return E_FAIL;
    // The laid edges are not the sketch's edges, so the journal leads back from a laid edge to its
    // origins, which can be sought in the loops. One edge is enough for a wire, and a wire without
    // a report keeps its sense.
    QRVListPtrQRVKBWJournal reports;
    journal->SearchReportsAbout(edge, reports);
    auto* item = reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
    if (!item) continue;
    for (QRVGeometry* origin : item->GetFirstObjs()) {
      auto* originEdge = dynamic_cast<QRVEdge*>(origin);
      if (originEdge && std::any_of(candidates.begin(), candidates.end(),
                                    [&](QRVLoop* l) { return l->Contains(originEdge); })) {
        // Leaving the loop here lists a wire once; listed twice, it would be reversed twice and
        // end up unchanged.
        toTurn.Append(domain);
        break;
      }
    }
  }
  if (toTurn.IsEmpty()) return S_OK;

  QRVBody* turned = NewBody();
  const HRESULT code = QRVProtect(
      [&] {
        QRVTopData topData(_Config, nullptr);
        QRVSmartBodyDuplicator duplicator(_Factory, &topData, GetResult(), turned);
        duplicator.SetFreezeMode(QRVBodyFreezeOn);
        duplicator.SetDuplicateLyingOn(1);
        duplicator.Run();
        // The listed domains belong to the old result, so each is mapped to its image and only the
        // copy is reversed. The old result can be removed only after this.
        for (QRVDomain* domain : toTurn)
          if (auto* wire = dynamic_cast<QRVEdgeDomain*>(duplicator.GetImage(domain))) wire->Reverse();
        return S_OK;
      },
      __FILE__, __LINE__);
  Remove(GetResult());
  SetResult(turned);
  return code;
}
