/*
 * Joins the wall of a hopper to its sheet, in the folded view or the flat one, and finds the plane
 * onto which the wall unfolds. One route merges the wall's skin with the sheet and trims by
 * thickness; the other unites the thick wall with the sheet by a Boolean operation.
 * PrepareConnectedUnfold comes before the target plane and the flat Boolean, because it fills the
 * wire and shell bodies and the matched edges and faces that they read. The joining steps add
 * their history to one build journal, through which later steps trace cells that earlier ones
 * replaced.
 */
#include "QRVSmHopperJunction.h"

#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVMathAxis.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVTopCopies.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"
#include "sheet/QRVThickenOp.h"

namespace {

// The pending error of a thrown one, as a code that names it.
HRESULT CodeOf(const QRVException& caught, int line) {
  // The line comes from the caller because __LINE__ written here would give this helper's own line
  // for every error. The code returned is what the catch blocks hand on as their status.
  return QRVError::GetReturn(2, caught.Error(), nullptr, __FILE__, line);
}

// Every cell of the body, highest dimension first.
QRVListPtrQRVGeometry CellsFromLastDimension(const QRVBody& body) {
  // The order is volumes, faces, edges, then vertices, so a cell comes before the cells that bound
  // it.
  QRVListPtrQRVGeometry cells;
  for (int dimension = 3; dimension >= 0; --dimension)
    for (QRVCell* cell : body.GetAllCells(dimension)) cells.Append(cell);
  return cells;
}

// Answers null for a null body, for a body without the attribute and for an attribute of another
// type, so callers need a single test. The pointer is the body's own attribute, not a copy.
QRVZLPSurfacicHopperUnfoldDataAttribute* UnfoldDataOf(const QRVBody* body) {
  return body ? dynamic_cast<QRVZLPSurfacicHopperUnfoldDataAttribute*>(
                    body->GetAttribute(QRVZLPSurfacicHopperUnfoldDataAttribute::GetId()))
              : nullptr;
}

// Null and cells that are not edges both give null, because dynamic_cast passes null through.
// Callers can therefore hand over a list element without testing it first.
QRVVertex* StartOf(QRVCell* cell) {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  return edge ? edge->GetVertex(QRVEdge::Start) : nullptr;
}

}  // namespace

// The bodies held in members are intermediate and are removed here. Joined results and the
// Boolean's intersection are not among them and stay with the caller, whereas the domains body
// handed out by JoinWithViewInput dies with this object.
QRVSmHopperJunction::~QRVSmHopperJunction() {
  if (!factory) return;
  for (QRVBody* body : {mergedBody, inputSkin, domainsBody, shellsBody, wiresBody})
    if (body) factory->Remove(body);
}

// Merges the skin with the sheet's body and collects the edges where they meet. The lists lyingOn
// and sides run in parallel: sides[i] belongs to lyingOn[i]. The result is not removed here, even
// on failure, so the caller has to hold it.
HRESULT QRVSmHopperJunction::MergeWithViewInput(QRVBody* skin, QRVBody* input, QRVBody*& merged,
                                                QRVListPtrQRVCell& lyingOn, QRVRawCollint& sides) {
  merged = nullptr;
  if (!skin || !input || !buildJournal) return E_FAIL;

  // In the flat view, the edges of the wall that continue the sheet are the ones merged.
  QRVListPtrQRVCell mergeCells;
  if (flatView) {
    for (QRVCell* image : cellImages) {
      if (!image || image->GetDimension() != 1) continue;
      QRVListPtrQRVGeometry lasts;
      // An image may have been replaced since it was recorded, so the journal is followed to its
      // latest descendants. Only edges among them are kept.
      buildJournal->FindLasts(image, lasts, QRVKBWAllOrders);
      for (QRVGeometry* last : lasts)
        if (last->IsATypeOf(QRVTypeCode::Edge)) mergeCells.Append(static_cast<QRVCell*>(last));
    }
  }

  // The step writes to a journal of its own. Until it is inserted in the build journal, each early
  // return has to delete it; after the insertion it must not be deleted here.
  auto* journal = new QRVKBWJournalList(configuration);
  QRVTopData topData{configuration, journal};
  HRESULT status = S_OK;
  try {
    std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(factory, &topData, skin, input, mergeCells, 0));
    if (merge) {
      merge->SetCheckMappingMode();
      merge->Run();
      merged = merge->GetResult();
      unsigned char withWires = 0;
      if (merged) merge->GetLyingOnEdges(lyingOn, sides, withWires);
    }
  } catch (const QRVException& caught) {
    status = CodeOf(caught, __LINE__);
  }
  if (FAILED(status)) {
    delete journal;
    return status;
  }

  // The skin's changes are reported while the step journal is still separate. The sheet's cells
  // are then taken out of it before the insertion, so the order of these calls matters.
  QRVSmTopoTools::ReportTransformation(skin, &topData, 0, QRVKBWAllOrders);
  journal->ForgetObjects(CellsFromLastDimension(*input));
  journal->Tass();
  buildJournal->InsertJournal(journal);
  buildJournal->Tass();
  if (!merged) return E_FAIL;

  // In the folded view a tear is not a seam with the sheet: its images leave the lying-on edges.
  if (!flatView) {
    for (QRVCell* tear : tearEdges) {
      QRVListPtrQRVGeometry lasts;
      buildJournal->FindLasts(tear, lasts, QRVKBWAllOrders);
      for (QRVGeometry* last : lasts) {
        // The walk goes downwards because a removal shifts the later positions. With three edges,
        // removing position 2 moves the third to 2, which has already been visited. Both lists
        // lose the same position, which keeps them parallel.
        for (int i = lyingOn.Size(); i >= 1; --i) {
          if (lyingOn[i] != last) continue;
          lyingOn.RemovePosition(i);
          sides.RemovePosition(i);
        }
      }
    }
  }
  return S_OK;
}

// Makes a new body at the signed distance from the skin and leaves the skin in place. The caller
// has to remove the result. On each failure path the step journal is deleted and nothing enters
// the build history.
HRESULT QRVSmHopperJunction::OffsetSkin(double distance, QRVBody* skin, QRVBody*& offset) {
  offset = nullptr;
  if (!skin || !buildJournal) return E_FAIL;

  auto* journal = new QRVKBWJournalList(configuration);
  QRVTopData topData{configuration, journal};
  try {
    QRVThick thick(&topData, skin, 0);
    thick.SetDefaultOffsetValue(distance);
    thick.Run();
    offset = thick.GetResult();
  } catch (const QRVException& caught) {
    delete journal;
    return CodeOf(caught, __LINE__);
  }
  // A success that made nothing would leave the junction without a body and without an error.
  if (!offset) {
    delete journal;
    return E_FAIL;
  }
  QRVSmTopoTools::ReportTransformation(skin, &topData, 0, QRVKBWAllOrders);
  // The extra information is stripped before the insertion, while the step's records still stand
  // apart from the rest of the build history.
  QRVMfJournalToolsBox::RemoveInfos(journal);
  buildJournal->InsertJournal(journal);
  buildJournal->Tass();
  return S_OK;
}

// Works in four steps: bring the skin to the right depth, merge it with the sheet, extract the
// sheet's own skin, and trim the two by thickness. The caller receives the joined body, while
// domains points to a body this object keeps and must not be removed by the caller.
HRESULT QRVSmHopperJunction::JoinWithViewInput(const QRVISpecObject_var& inputFeature, QRVBody* input,
                                               QRVBody* skin, int side, QRVBody*& joined, QRVBody*& domains) {
  joined = nullptr;
  domains = nullptr;
  if (!inputFeature || !input || !skin || !factory) return E_FAIL;

  // With a kFactor of 0.4 and a thickness of 2, a wall on its neutral fibre moves by -0.8, or by
  // +0.8 for hopper type 1. A folded wall that is not on its fibre keeps distance 0.
  double distance = 0;
  // A wall given on its neutral fibre goes back to its skin, away from its material: along the surface's
  // normal for a hopper of type 1, whose material lies on the other side.
  if (neutralFibre)
    distance = -kFactor * thickness * (hopperType == 1 ? -1 : 1);
  else if (flatView)
    distance = -neutralFibreOffset;

  QRVBody* offset = nullptr;
  // Below the resolution no offset body is made, and the merge takes the given skin directly.
  if (std::fabs(distance) > resolution) {
    const HRESULT status = OffsetSkin(distance, skin, offset);
    if (FAILED(status)) return status;
    if (!offset) return E_FAIL;
  }

  QRVListPtrQRVCell lyingOn;
  QRVRawCollint sides;
  // A second call on the same object first releases the merged body of the previous one.
  if (mergedBody) factory->Remove(mergedBody);
  mergedBody = nullptr;
  const HRESULT merged = MergeWithViewInput(offset ? offset : skin, input, mergedBody, lyingOn, sides);
  // The offset body serves the merge alone. It is removed before the status is tested, so that
  // success and failure both release it.
  if (offset) factory->Remove(offset);
  if (FAILED(merged) || !mergedBody) return FAILED(merged) ? merged : E_FAIL;
  // The steps below read lyingOn[1], so a merge without any common edge has to stop here.
  if (lyingOn.IsEmpty()) return E_FAIL;

  if (!flatView) {
    if (domainsBody) factory->Remove(domainsBody);
    domainsBody = factory->CreateBody();
    // The domains are a by-product made without a journal. If building them fails, the error is
    // flushed and the join goes on, so the caller may receive a domains body that is not filled.
    QRVTopData noJournal{configuration, nullptr};
    try {
      QRVCreateTopCreateDomains(factory, domainsBody, lyingOn, nullptr, nullptr, &noJournal);
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
    }
    domains = domainsBody;
  }

  // The face of the input that carries the junction says on which side of the sheet it lies.
  QRVListPtrQRVFace supports;
  QRVSmLyingCell(input, lyingOn[1]).GetFacesLyingOn(supports);
  if (supports.IsEmpty()) return E_FAIL;
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(supports[1], type);
  if (type == QRVSmNoFaceType) return E_FAIL;
  const int skinSide = type == QRVSmTopFace ? -1 : 1;

  double offset1 = 0, offset2 = thickness;
  {
    // The history of the extraction is kept out of the build journal: it goes to a local one that
    // ends with this block. The extraction also receives offset1 and offset2, which the trim uses
    // afterwards.
    auto extraction = std::make_unique<QRVKBWJournalList>(configuration);
    const QRVTopData topData{configuration, extraction.get()};
    if (inputSkin) factory->Remove(inputSkin);
    inputSkin = nullptr;
    QRVSmExtractTools::Extract2DBody(inputFeature, skinSide, thickness, topData, inputSkin, offset1, offset2,
                                     0);
  }
  if (!inputSkin) return E_FAIL;

  auto* journal = new QRVKBWJournalList(configuration);
  QRVTopData topData{configuration, journal};
  std::unique_ptr<QRVSmTrimByThick> trim;
  HRESULT status = S_OK;
  try {
    const auto orientation = side < 0 ? QRVSmTrimByThickOrientNegative : QRVSmTrimByThickOrientPositive;
    const int domainCount = inputSkin->GetDomainCount();
    QRVListPtrQRVShell shells;
    // A skin with one domain can be given to the trim whole. Otherwise each shell is listed with
    // its own orientation, here 1 for each, and the splitting edges must later name the shell they
    // cut.
    if (domainCount == 1) {
      trim.reset(QRVSmCreateTrimByThick(inputFeature, &topData, mergedBody, orientation, inputSkin,
                                        QRVSmTrimByThickOrientPositive, nullptr, offset1, offset2, 0));
    } else {
      QRVRawCollint orientations;
      for (int i = 1; i <= domainCount; ++i) {
        if (auto* shell = dynamic_cast<QRVShell*>(inputSkin->GetDomain(i))) {
          shells.Append(shell);
          orientations.Append(1);
        }
      }
      trim.reset(QRVSmCreateTrimByThick(input, &topData, mergedBody, orientation, inputSkin, orientations,
                                        shells, offset1, offset2, 0));
    }
    if (trim) {
      trim->SetReportTransformation(1);
      bool complete = true;
      for (int i = 1; i <= lyingOn.Size() && complete; ++i) {
        auto* edge = static_cast<QRVEdge*>(lyingOn[i]);
        if (!edge) continue;
        QRVShell* shell = nullptr;
        if (domainCount == 1) {
          shell = dynamic_cast<QRVShell*>(inputSkin->GetDomain(1));
        } else {
          // The shell to split is the one containing the first cell of the skin found above the
          // edge. If there is no such cell, the loop stops and the trim is never run, which ends
          // as E_FAIL below.
          const QRVList<QRVCellAbove> above = edge->GetCellsAbove(inputSkin);
          QRVCell* first = above.IsEmpty() ? nullptr : above[1].cell;
          if (!first) {
            complete = false;
            break;
          }
          for (QRVShell* candidate : shells)
            if (candidate->Contains(first)) shell = candidate;
        }
        // The sign combines the side asked for with the side the merge found for this edge, then
        // reverses it. For example, side 1 with sides[i] of 1 gives -1, and side -1 with the same
        // edge gives 1.
        trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(-(side * sides[i])), 0);
      }
      if (complete) {
        trim->NoShapeTransfoDettachement();
        trim->Run();
        joined = trim->GetResult();
      }
    }
  } catch (const QRVException& caught) {
    status = CodeOf(caught, __LINE__);
  }
  // The operator was created on topData, which points to the step journal, so it is destroyed
  // before that journal can be deleted.
  trim.reset();
  // A trim that made nothing would leave the hopper without a result and without a reason.
  if (SUCCEEDED(status) && (!joined || !buildJournal)) status = E_FAIL;
  if (FAILED(status)) {
    delete journal;
    return status;
  }
  buildJournal->InsertJournal(journal);
  buildJournal->Tass();
  return S_OK;
}

// Unites the thick wall with the sheet. In the folded view an empty list of tear faces is given;
// in the flat view the operator is told which sheet faces and side faces the wall covers. The flat
// case reads flatImages and sideFaces, which PrepareConnectedUnfold fills.
HRESULT QRVSmHopperJunction::JoinWithViewInputByBoolean(QRVBody* input, QRVBody* thick, QRVBody*& joined,
                                                        QRVBody*& intersection, bool folded) {
  joined = nullptr;
  intersection = nullptr;
  if (!thick || !factory) return E_FAIL;
  // The member's thickness is only the fallback: when a hopper is set, the part's thickness
  // replaces it, and a failure to read that ends the call.
  double partThickness = thickness;
  if (hopper) {
    const HRESULT status = QRVBendoraTools::GetPartThickness(hopper, partThickness);
    if (FAILED(status)) return status;
  }
  const QRVListPtrQRVCell first = faceLists[0], second = faceLists[1], third = faceLists[2],
                          fourth = faceLists[3];

  // In the flat view the wall covers the flat images of its supports, their linked faces, and the faces
  // of the flat input that continue its side faces.
  QRVListPtrQRVCell coveredSheet, coveredLateral;
  if (!folded) {
    for (QRVCell* image : flatImages) {
      coveredSheet.Append(image);
      QRVFace* linked = nullptr;
      if (image && image->IsATypeOf(QRVTypeCode::Face) &&
          SUCCEEDED(QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(image), linked)) && linked)
        coveredSheet.Append(linked);
    }
    for (QRVCell* side : sideFaces) {
      QRVListPtrQRVCell same;
      QRVMfBRepServices::GetCellsOfSameLabel(side, foldedInputFeature.Get(), flatInputFeature.Get(), same);
      for (QRVCell* face : same)
        if (!coveredLateral.Contains(face)) coveredLateral.Append(face);
      if (coveredLateral.IsEmpty()) return E_FAIL;
    }
    if (buildJournal) {
      QRVListPtrQRVCell replaced;
      for (QRVCell* face : coveredLateral) {
        QRVListPtrQRVCell children;
        // Earlier steps may have modified a side face, so each one is replaced by its descendants
        // in the journal. A face without any other descendant stands for itself.
        QRVMfJournalToolsBox::FindChildren(buildJournal, face, children, QRVKBWModificationsOnly);
        children.RemoveValue(face);
        if (children.IsEmpty()) {
          replaced.Append(face);
        } else {
          for (QRVCell* child : children) replaced.Append(child);
        }
      }
      // Each face contributes at least one entry, so equal counts mean that each has exactly one
      // successor. Two faces of which one was split in two would give three entries, and the call
      // fails.
      if (replaced.Size() != coveredLateral.Size()) return E_FAIL;
      coveredLateral = replaced;
    }
  }

  // Here the operator writes straight into the build journal, so there is no step journal to
  // insert or delete.
  QRVTopData topData{configuration, buildJournal};
  try {
    std::unique_ptr<QRVSmBooleanOperator> boolean(
        QRVCreateSmBooleanOperator(factory, &topData, input, thick));
    if (boolean) {
      // The lists go in as 1, 0, 3, 2 by their index in faceLists, swapped within each pair. The
      // order of the arguments carries their meaning.
      boolean->SetTopBottomInformations(second, first, fourth, third);
      boolean->SetThickness(partThickness);
      if (folded)
        boolean->SetTearFaces({});
      else
        boolean->SetCoveredFaces(coveredSheet, {}, coveredLateral);
      boolean->SetNoSimplif();
      // A failed union answers a code and no result; both mean no junction.
      if (boolean->Run() == 0) {
        joined = boolean->GetResult();
        intersection = boolean->GetIntersection();
      }
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    joined = intersection = nullptr;
    return E_FAIL;
  }
  // Once there is an intersection body, the first two lists are emptied, so a later call does not
  // hand over the same faces again.
  if (intersection) {
    faceLists[0].RemoveAll();
    faceLists[1].RemoveAll();
  }
  return joined ? S_OK : E_FAIL;
}

// Splits the folded shape into shells and wires, matches the wires with the sheet and the wall,
// and gives one anchor edge with one transformation per junction edge. The status has to be tested
// before ready, since ready may already be true when a later step fails.
HRESULT QRVSmHopperJunction::PrepareConnectedUnfold(QRVListPtrQRVCell& anchors,
                                                    QRVListPtrQRVIMapTransformation& transformations,
                                                    bool& ready) {
  ready = false;
  anchors.RemoveAll();
  transformations.RemoveAll();
  flatImages.RemoveAll();
  if (!foldedShapeBody || !factory) return E_FAIL;

  for (QRVBody** body : {&shellsBody, &wiresBody}) {
    // Both bodies are made afresh on each call, so no domains are left over from a previous one.
    if (*body) factory->Remove(*body);
    *body = factory->CreateBody();
    if (!*body) return E_FAIL;
  }
  for (int i = 1; i <= foldedShapeBody->GetDomainCount(); ++i) {
    QRVDomain* domain = foldedShapeBody->GetDomain(i);
    if (dynamic_cast<QRVShell*>(domain)) {
      shellsBody->AddDomain(*domain, QRVDomain::InBody);
    } else if (dynamic_cast<QRVWire*>(domain)) {
      wiresBody->AddDomain(*domain, QRVDomain::InBody);
      ready = true;
    }
  }
  // Without a wire there is no junction to go on from. That is a success with ready false and
  // empty lists, not an error.
  if (!ready) return S_OK;

  QRVZLPSurfacicHopperUnfoldDataAttribute* data = UnfoldDataOf(foldedShapeBody);
  if (!data || shellsBody->GetDomainCount() == 0) return E_FAIL;
  // The shells move to a new body, which does not carry the attribute of the old one. The unfold
  // data is copied because the unfolding reads it from the body it is given. The copy is deleted
  // here only if the body refuses it.
  auto* copy =
      new QRVZLPSurfacicHopperUnfoldDataAttribute(data->GetInvariantVertex(), data->GetReferenceWireEdges(),
                                                  data->GetTearWireEdges(), data->GetFixedEdges());
  if (FAILED(shellsBody->PutAttribute(copy))) {
    delete copy;
    return E_FAIL;
  }
  shellsBody->Completed();

  double partThickness = thickness;
  if (hopper) {
    const HRESULT status = QRVBendoraTools::GetPartThickness(hopper, partThickness);
    if (FAILED(status)) return status;
  }
  wiresBody->Completed();

  QRVSmHopperTools tools(configuration, factory);
  // The search reaches twice the part's thickness, so 4 for a sheet of 2.
  tools.SetSearchDistance(2 * partThickness);
  const unsigned char layDown = junctionFromData && !neutralFibre ? 1 : 0;
  inputJunctionEdges.RemoveAll();
  supportFaces.RemoveAll();
  sideFaces.RemoveAll();
  hopperJunctionEdges.RemoveAll();
  hopperFaces.RemoveAll();
  const HRESULT images =
      tools.ComputeWireEdgeImages(wiresBody, foldedInputBody, shellsBody, layDown, inputJunctionEdges,
                                  supportFaces, sideFaces, hopperJunctionEdges, hopperFaces);
  if (FAILED(images)) return images;
  // The junction edges of the wall and the sheet are paired by index, so lists of different
  // lengths cannot be used.
  if (hopperJunctionEdges.Size() != inputJunctionEdges.Size() || hopperJunctionEdges.IsEmpty() ||
      !transformation)
    return E_FAIL;

  // One anchor per hopper junction edge, with the transformation of the sheet face the junction meets.
  QRVSmBody input(foldedInputBody, nullptr);
  for (int i = 1; i <= hopperJunctionEdges.Size(); ++i) {
    QRVEdge* anchor = hopperJunctionEdges[i];
    // Several sheet edges may match the same wall edge. It becomes an anchor only once, with the
    // transformation found for its first occurrence.
    if (anchors.Contains(anchor)) continue;
    anchors.Append(anchor);
    QRVEdge* inputEdge = inputJunctionEdges[i];
    if (!inputEdge) continue;
    // The skin the junction lies on, not the sheet's edge face, carries the map the wall goes on with.
    QRVListPtrQRVFace bounding, others;
    input.GetBoundingFaces(inputEdge, bounding, others);
    if (bounding.IsEmpty()) return E_FAIL;
    QRVIMapTransformation* found = nullptr;
    // A missing transformation is not reported at once. It leaves the list shorter than the
    // anchors, and the comparison of sizes at the end turns that into a failure.
    if (transformation->FindTransformation(bounding[1], found, 0) && found) transformations.Append(found);
  }

  // The flat counterpart of each support face is found by its label, from the folded feature to
  // the flat one. The target plane and the flat Boolean both rely on these images.
  for (QRVFace* support : supportFaces) {
    QRVListPtrQRVCell same;
    QRVMfBRepServices::GetCellsOfSameLabel(support, foldedInputFeature.Get(), flatInputFeature.Get(), same);
    for (QRVCell* face : same) flatImages.Append(face);
  }
  if (flatImages.IsEmpty()) return E_FAIL;

  if (junctionFromData) {
    QRVSmFaceType type = QRVSmNoFaceType;
    auto* first = dynamic_cast<QRVFace*>(flatImages[1]);
    if (first) QRVSmExtractTools::GetFaceType(first, type);
    if (type == QRVSmNoFaceType) return E_FAIL;
    QRVVertex* start = StartOf(hopperJunctionEdges[1]);
    auto* support = supportFaces.IsEmpty() ? nullptr : supportFaces[1];
    if (!start || !support) return E_FAIL;
    // The depth is measured where the junction starts and kept in the member, because the target
    // plane and the later offset of the flat skin both need it, with opposite signs. Hopper type 1
    // reverses its sign.
    neutralFibreOffset = NeutralFibreDepth(foldedInputBody, support, start->GetMathPoint(), shellsBody,
                                           type == QRVSmBottomFace, kFactor, partThickness, resolution);
    if (hopperType == 1) neutralFibreOffset = -neutralFibreOffset;
  }
  return !anchors.IsEmpty() && transformations.Size() == anchors.Size() ? S_OK : E_FAIL;
}

// Finds the plane from the matched faces for surfacic type 1 and from the first fixed edge for
// type 2. With any other type, the plane through the origin with normal (0, 1, 0) is answered as a
// success.
HRESULT QRVSmHopperJunction::ComputeTargetPlaneFromData(QRVBody* toUnfold, QRVMathPlane& plane) {
  QRVMathPoint origin(0, 0, 0);
  QRVMathVector normal(0, 1, 0);
  if (surfacicType == 1) {
    if (hopperJunctionEdges.IsEmpty() || supportFaces.IsEmpty() || hopperFaces.IsEmpty() ||
        flatImages.IsEmpty() || !foldedInputBody || !flatInputBody || !toUnfold)
      return E_FAIL;
    QRVVertex* start = StartOf(hopperJunctionEdges[1]);
    auto* support = dynamic_cast<QRVFace*>(supportFaces[1]);
    auto* hopperFace = dynamic_cast<QRVFace*>(hopperFaces[1]);
    auto* image = dynamic_cast<QRVFace*>(flatImages[1]);
    if (!start || !support || !hopperFace || !image) return E_FAIL;
    const QRVMathPoint p = start->GetMathPoint();
    QRVSmNewTopoTools tools(configuration);
    QRVMathDirection leavingInput, leavingHopper;
    if (FAILED(tools.GetVectorInverseMatter(support, p, foldedInputBody, leavingInput)) ||
        FAILED(tools.GetVectorInverseMatter(hopperFace, p, toUnfold, leavingHopper)))
      return E_FAIL;
    // The two directions leaving the material are compared at the junction's start. If their
    // product is negative, they point to opposite sides and the normal of the flat image is
    // reversed; a product of zero keeps it.
    const double sign = leavingInput * leavingHopper < 0 ? -1 : 1;
    QRVMathDirection imageNormal;
    if (FAILED(QRVSmBody(flatInputBody, nullptr).GetNormalFaceInShell(image, imageNormal))) return E_FAIL;
    normal = sign * imageNormal;
    // A null vector cannot be normalized, so the default direction takes its place and the offset
    // below is still measured along a unit vector.
    if (normal.IsNull() || FAILED(normal.Normalize())) normal = QRVMathVector(0, 1, 0);
    const QRVListPtrQRVCell imageEdges = image->GetAllCells(1);
    QRVVertex* q = imageEdges.IsEmpty() ? nullptr : StartOf(imageEdges[1]);
    if (!q) return E_FAIL;
    // The flat wall lies on the neutral plane of the flat sheet, on the side of the wall's material.
    const double fibre = neutralFibre ? kFactor * thickness * (hopperType == 1 ? -1 : 1) : neutralFibreOffset;
    origin = q->GetMathPoint() + normal * fibre;
  } else if (surfacicType == 2) {
    // The first fixed edge gives the position, so unfold data without fixed edges is a failure.
    // That is why the attribute has to travel with the shells.
    QRVZLPSurfacicHopperUnfoldDataAttribute* data = UnfoldDataOf(toUnfold);
    if (!data || data->GetFixedEdges().IsEmpty()) return E_FAIL;
    QRVVertex* start = StartOf(data->GetFixedEdges()[1]);
    if (!start) return E_FAIL;
    QRVMathDirection shellNormal;
    if (FAILED(QRVSmNewTopoTools(configuration)
                   .GetShellMathNormalAtVertex(factory, toUnfold, start, shellNormal)))
      return E_FAIL;
    normal = shellNormal;
    origin = start->GetMathPoint();
    // A wall already on its neutral fibre needs no shift; otherwise the plane moves along the
    // normal by the depth stored earlier.
    if (!neutralFibre) origin = origin + normal * neutralFibreOffset;
  }
  plane = QRVMathPlane(origin, normal);
  return S_OK;
}

// Without junction data the plane is read back from a temporary planar body. For surfacic type 2
// that body is built directly at the first fixed edge; for type 1 it is built at the junction in
// the folded view and then moved to the flat one.
HRESULT QRVSmHopperJunction::ComputeTargetPlane(QRVBody* toUnfold, QRVMathPlane& plane) {
  if (junctionFromData) return ComputeTargetPlaneFromData(toUnfold, plane);
  if (!toUnfold) return E_FAIL;
  QRVBody* planeBody = nullptr;
  if (surfacicType == 2) {
    QRVZLPSurfacicHopperUnfoldDataAttribute* data = UnfoldDataOf(toUnfold);
    if (!data || data->GetFixedEdges().IsEmpty()) return E_FAIL;
    const HRESULT status = CreatePlaneBodyAtEdgeStart(data->GetFixedEdges()[1], toUnfold, planeBody);
    if (FAILED(status)) return status;
  } else if (surfacicType == 1) {
    QRVMathTransformation toFlat;
    if (FAILED(ComputeViewToViewTransformation(toFlat))) return E_FAIL;
    QRVDomain* wire = wiresBody && wiresBody->GetDomainCount() > 0 ? wiresBody->GetDomain(1) : nullptr;
    const QRVListPtrQRVCell edges = wire ? wire->GetAllCells(1) : QRVListPtrQRVCell();
    if (edges.IsEmpty()) return E_FAIL;
    QRVBody* folded = nullptr;
    HRESULT status = CreatePlaneBodyAtEdgeStart(static_cast<QRVEdge*>(edges[1]), toUnfold, folded);
    if (FAILED(status)) return status;
    status = TransformBody(folded, toFlat, planeBody);
    // The folded plane is only a source for the moved one, so it is removed whether or not the
    // move succeeded.
    factory->Remove(folded);
    if (FAILED(status)) return status;
  } else {
    return E_FAIL;
  }
  if (!planeBody) return E_FAIL;
  const QRVListPtrQRVCell faces = planeBody->GetAllCells(2);
  auto* face = faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
  auto* surface = face ? dynamic_cast<QRVPlane*>(face->GetSurface()) : nullptr;
  HRESULT status = E_FAIL;
  if (surface) {
    // The plane is taken from the surface before the temporary body that carries it is removed.
    plane = surface->GetMathPlane();
    status = S_OK;
  }
  factory->Remove(planeBody);
  return status;
}

// Builds a planar body through the edge's start, perpendicular to the body's normal there. The
// caller has to remove it.
HRESULT QRVSmHopperJunction::CreatePlaneBodyAtEdgeStart(QRVEdge* edge, QRVBody* body, QRVBody*& skin) {
  skin = nullptr;
  if (!edge || !body || !factory) return E_FAIL;
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  if (!start) return E_FAIL;
  QRVMathPoint point = start->GetMathPoint();
  QRVMathDirection normal;
  // For surfacic type 1 the edge comes from the separate wire body and need not lie on the given
  // one, so its start is projected first. For other types the vertex itself is looked up on the
  // body.
  if (surfacicType == 1) {
    QRVPoint_var at = start->GetPoint();
    QRVPoint_var projected;
    if (FAILED(QRVSmTopoTools::GetShellMathNormalAtVertex(QRVGeoFactory_var(factory), QRVBody_var(body), at,
                                                          normal, projected)) ||
        !projected)
      return E_FAIL;
    point = projected->GetMathPoint();
  } else if (FAILED(
                 QRVSmNewTopoTools(configuration).GetShellMathNormalAtVertex(factory, body, start, normal))) {
    return E_FAIL;
  }
  if (!neutralFibre) point = point + normal * neutralFibreOffset;
  skin = CreatePlanarSkin(QRVMathPlane(point, normal));
  return skin ? S_OK : E_FAIL;
}

namespace {

// The start of the wire's first edge, the tangent there and the normal of the body's sheet there.
HRESULT FrameAtWireStart(QRVSoftwareConfiguration* configuration, QRVGeoFactory* factory, QRVBody* wireBody,
                         QRVBody* sheet, QRVMathAxis& frame) {
  QRVDomain* wire = wireBody && wireBody->GetDomainCount() > 0 ? wireBody->GetDomain(1) : nullptr;
  const QRVListPtrQRVCell edges = wire ? wire->GetAllCells(1) : QRVListPtrQRVCell();
  auto* edge = edges.IsEmpty() ? nullptr : static_cast<QRVEdge*>(edges[1]);
  QRVVertex* start = edge ? edge->GetVertex(QRVEdge::Start) : nullptr;
  // A null wire body also ends here, because it yields no edge. That is how a mapping without a
  // result is reported.
  if (!start || !sheet) return E_FAIL;
  QRVMathVector tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  QRVMathDirection normal;
  if (FAILED(QRVSmNewTopoTools(configuration).GetShellMathNormalAtVertex(factory, sheet, start, normal)))
    return E_FAIL;
  if (FAILED(tangent.Normalize())) return E_FAIL;
  // The third axis is the cross product of the tangent and the normal, so the folded and flat
  // frames are built with the same handedness.
  frame = QRVMathAxis(start->GetMathPoint(), tangent, normal, tangent ^ normal);
  return S_OK;
}

}  // namespace

// Finds the move from the folded view to the flat one by mapping a single junction edge and
// comparing the frames at its start. One frame in each view is enough to fix a rigid move. The
// output parameter hides the member of the same name, which is not touched here.
HRESULT QRVSmHopperJunction::ComputeViewToViewTransformation(QRVMathTransformation& transformation) {
  if (!wiresBody || !foldedInputBody || !flatInputBody || !factory) return E_FAIL;
  auto* wire = wiresBody->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(wiresBody->GetDomain(1)) : nullptr;
  const QRVListPtrQRVCell edges = wire ? wire->GetAllCells(1) : QRVListPtrQRVCell();
  if (edges.IsEmpty() || !hopper) return E_FAIL;

  // The edge is put in a body of its own, so that the mapping works on that one edge and not on
  // the whole junction.
  QRVSmBody single;
  if (FAILED(single.Append(edges[1])) || !single.GetBody()) return E_FAIL;
  QRVBody* oneEdge = single.GetBody();
  auto* oneWire = oneEdge->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(oneEdge->GetDomain(1)) : nullptr;
  // The mapping is tried only on an open wire; a closed one is refused, and the temporary body is
  // removed first.
  if (!oneWire || oneWire->IsClosed()) {
    factory->Remove(oneEdge);
    return E_FAIL;
  }

  QRVKBWJournalList journal(configuration);
  QRVTopData topData{configuration, &journal};
  QRVBody* mapped = nullptr;
  try {
    std::unique_ptr<QRVZLPMappingOperator> mapping(QRVCreateZLPMappingOperator(factory, topData, oneEdge));
    if (mapping) {
      mapping->SetContextFeature(hopper.Get(), 0);
      mapping->SetApplyMode(0);
      mapping->Run();
      mapped = mapping->GetResult();
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    mapped = nullptr;
  }
  QRVMathAxis folded, flat;
  // The edge's frame uses the folded sheet and its image's frame uses the flat sheet. Mixing the
  // two would give normals from the wrong view.
  HRESULT status = FrameAtWireStart(configuration, factory, oneEdge, foldedInputBody, folded);
  if (SUCCEEDED(status)) status = FrameAtWireStart(configuration, factory, mapped, flatInputBody, flat);
  if (SUCCEEDED(status)) transformation = QRVMathTransformation(folded, flat);
  // The frames hold what the transformation needs, so both temporary bodies can go, whatever the
  // status.
  factory->Remove(oneEdge);
  if (mapped) factory->Remove(mapped);
  return status;
}

// Makes a moved body and keeps the given one, so the caller has two bodies to remove. The journal
// is local, and this helper move leaves no trace in the build history.
HRESULT QRVSmHopperJunction::TransformBody(QRVBody* body, const QRVMathTransformation& transformation,
                                           QRVBody*& moved) {
  moved = nullptr;
  if (!body || !configuration || !buildJournal || !factory) return E_FAIL;
  QRVKBWJournalList journal(configuration);
  QRVTopData topData{configuration, &journal};
  try {
    std::unique_ptr<QRVDynTransformation> move(
        QRVCreateDynTransformation(factory, &topData, body, transformation));
    if (move) {
      move->Run();
      moved = move->GetResult();
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    moved = nullptr;
    return E_FAIL;
  }
  return moved ? S_OK : E_FAIL;
}

// Answers null on any failure, including an error thrown by the operator, which is flushed here.
// Callers have only the pointer to test.
QRVBody* QRVSmHopperJunction::CreatePlanarSkin(const QRVMathPlane& plane) {
  if (!factory) return nullptr;
  QRVSurface* surface = factory->CreatePlane(plane);
  if (!surface) return nullptr;
  // The skin is bounded by the limits the surface itself reports, so it is a finite face and not
  // fitted to the wall.
  QRVSurLimits limits;
  surface->GetLimits(limits);
  QRVKBWJournalList journal(configuration);
  QRVTopData topData{configuration, &journal};
  try {
    std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, &topData, surface, &limits));
    if (!skin) return nullptr;
    skin->Run();
    return skin->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return nullptr;
  }
}

// Answers how deep the neutral fibre lies, measured from the skin that carries the junction. The
// side on which the wall lies decides between the two possible depths; when it cannot be
// determined, the type of the skin decides.
double QRVSmHopperJunction::NeutralFibreDepth(QRVBody* sheet, QRVFace* support, const QRVMathPoint& at,
                                              QRVBody* wall, bool bottomSkin, double kFactor,
                                              double thickness, double resolution) {
  // With a kFactor of 0.4 and a thickness of 2, the bottom skin gives 0.8 and any other skin gives
  // 1.2; together they make up the whole thickness.
  const double sheetFibre = (bottomSkin ? kFactor : 1 - kFactor) * thickness;
  if (!sheet || !support || !wall) return sheetFibre;
  QRVSmBody body(sheet, nullptr);
  QRVShell* shell = nullptr;
  short orientation = 0;
  QRVMathDirection normal;
  if (FAILED(body.GetFaceShell(support, shell, &orientation)) || (orientation != 1 && orientation != -1) ||
      FAILED(body.GetNormalFace(at, support, normal)))
    return sheetFibre;
  // The face's normal as it lies in its shell points into the sheet's material.
  const QRVMathVector intoMaterial = orientation * normal;
  // The centre of the wall's bounding box stands for the whole wall. The product is positive when
  // that centre lies on the material's side of the support face.
  const double side = (wall->GetBoundingBox().GetCenter() - at) * intoMaterial;
  // A centre almost level with the face tells nothing about the side, so the answer from the
  // skin's type is kept.
  if (std::fabs(side) <= resolution) return sheetFibre;
  // Continuing the same numbers, a wall away from the material gives 0.8 and one on the material's
  // side gives 1.2, whatever the skin's type was.
  return (side < 0 ? kFactor : 1 - kFactor) * thickness;
}
