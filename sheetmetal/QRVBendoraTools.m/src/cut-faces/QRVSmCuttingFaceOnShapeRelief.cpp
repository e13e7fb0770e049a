// The minimum extremities with a relief: the side's face is cut square to its tangent at the vertex, and a
// relief, square or round, is cut into the sheet beyond the cut where the cut meets a lying edge: on the
// support that edge lies on, or in the rest of the side's shell when the edge lies on none.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmExtremity.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"

namespace {

QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) { return {factory, body}; }

// The relief's outline leaves the relief point against the first direction, runs along the second and
// comes back with the first, so the relief lies on its left when the two directions turn against the
// normal of the sheet there. The split of the remainder keeps the left of its wire: such an outline has to
// be run the other way round to cut the relief out rather than keep it alone.
bool IsReliefOnTheKeptSide(QRVSoftwareConfiguration* configuration, QRVBody* remainder,
                           const QRVMathPoint& at, const QRVMathDirection& first,
                           const QRVMathDirection& second) {
  QRVSmBody tool(remainder, configuration);
  QRVFace* near = nullptr;
  QRVSurParam foot;
  if (FAILED(tool.GetCloserFace(at, near, foot))) return false;
  QRVMathDirection normal(0, 0, 1);
  short orientation = 2;
  if (FAILED(tool.GetNormalFace(at, near, normal)) || FAILED(tool.GetCellOrientation(near, orientation)))
    return false;
  const double turn = (QRVMathVector(first) ^ QRVMathVector(second)) * QRVMathVector(normal);
  return orientation == -1 ? turn > 0 : turn < 0;
}

}  // namespace

HRESULT QRVSmCuttingFaceOnShape::CreateMinSquareReliefExtremity(
    QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex, QRVEdge* edge,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathVector& tangent, double radialLength,
    double axialLength, QRVBody*& shape, QRVBody*& reliefWire,
    QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges) {
  const QRVSmSquareReliefExtremity relief(radialLength, axialLength, 0);
  return CreateMinReliefExtremity(topData, shell, face, vertex, edge, lyingOnEdges, tangent, relief, shape,
                                  reliefWire, reliefLyingOnEdges);
}

HRESULT QRVSmCuttingFaceOnShape::CreateMinRoundReliefExtremity(
    QRVTopData& topData, QRVDomain* shell, QRVFace* face, QRVVertex* vertex, QRVEdge* edge,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathVector& tangent, double radialLength,
    double axialLength, QRVBody*& shape, QRVBody*& reliefWire,
    QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges) {
  const QRVSmRoundReliefExtremity relief(radialLength, axialLength, 0);
  return CreateMinReliefExtremity(topData, shell, face, vertex, edge, lyingOnEdges, tangent, relief, shape,
                                  reliefWire, reliefLyingOnEdges);
}

// A relief with no radial length would cut nothing beyond the minimum; the side would then add no shell and
// lose its face, so it is refused.
HRESULT QRVSmCuttingFaceOnShape::CreateMinReliefExtremity(QRVTopData& topData, QRVDomain* shell,
                                                          QRVFace* face, QRVVertex* vertex, QRVEdge* edge,
                                                          const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                          const QRVMathVector& tangent,
                                                          const QRVSmReliefRootExtremity& relief,
                                                          QRVBody*& shape, QRVBody*& reliefWire,
                                                          QRVListPtrQRVSmLyingOnEdge& reliefLyingOnEdges) {
  reliefLyingOnEdges.RemoveAll();
  shape = reliefWire = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  if (relief.GetRadialLength() <= factory.GetTolerance().GetResolution()) return E_FAIL;

  QRVMathPoint at;
  QRVMathVector across, along;
  QRVBody *splitMade = nullptr, *remainderMade = nullptr, *supportMade = nullptr;
  HRESULT status = CreateSplitMinRelief(topData, shell, face, vertex, edge, lyingOnEdges, tangent, at, across,
                                        along, splitMade, remainderMade, supportMade);
  QRVSmOwnedBody split = Owned(factory, splitMade);
  const QRVSmOwnedBody remainder = Owned(factory, remainderMade), support = Owned(factory, supportMade);
  if (FAILED(status)) return status;

  // No edge across the cut shortened, so no point to open a relief from and nothing beyond the cut for it
  // to go into: the side keeps the minimum cut, and the rest of its shell stays as it is.
  if (along.IsNull()) {
    auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData local(GetSoftwareConfiguration(), journal.get());
    if (remainder) {
      status = AssembleBodies(QRVListPtrQRVBody{split.Get(), remainder.Get()}, local, &shape);
      if (FAILED(status) || !shape) return FAILED(status) ? status : E_FAIL;
    } else {
      shape = split.Release();
    }
    if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
    return S_OK;
  }

  const QRVMathDirection first = across.IsNull() ? QRVMathDirection(1, 0, 0) : QRVMathDirection(across);
  const QRVMathDirection second = along.IsNull() ? QRVMathDirection(1, 0, 0) : QRVMathDirection(along);
  QRVTopData copy = topData;
  QRVBody* drawn = nullptr;
  status = relief.CreateReliefWire(support ? support.Get() : remainder.Get(), &factory, copy, at, first,
                                   second, &drawn);
  QRVSmOwnedBody wire = Owned(factory, drawn);
  if (FAILED(status)) return status;
  if (!wire) return E_FAIL;
  if (!support && remainder &&
      IsReliefOnTheKeptSide(GetSoftwareConfiguration(), remainder.Get(), at, first, second)) {
    QRVBody* inverse = nullptr;
    QRVSmBody(wire.Get(), GetSoftwareConfiguration()).CreateInverseOrientationBody(inverse);
    if (inverse) wire = Owned(factory, inverse);
  }
  return CreateReliefOnSupport(topData, split.Get(), wire.Get(), remainder.Get(), support.Get(), shape,
                               reliefWire, reliefLyingOnEdges);
}

HRESULT QRVSmCuttingFaceOnShape::CreateSplitMinRelief(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                                      QRVVertex* vertex, QRVEdge* edge,
                                                      const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                      const QRVMathVector& tangent, QRVMathPoint& reliefPoint,
                                                      QRVMathVector& across, QRVMathVector& along,
                                                      QRVBody*& splitPart, QRVBody*& remainder,
                                                      QRVBody*& support) {
  splitPart = remainder = support = nullptr;
  if (!vertex || !edge || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetTolerance().GetResolution();
  const QRVMathPoint point = vertex->GetMathPoint();

  QRVListPtrQRVCell sideEdges;
  QRVBody *facesMade = nullptr, *othersMade = nullptr;
  HRESULT status = ExplodeShellDomain(shell, edge, sideEdges, facesMade, othersMade);
  const QRVSmOwnedBody faces = Owned(factory, facesMade);
  QRVSmOwnedBody others = Owned(factory, othersMade);
  if (FAILED(status) || !faces) return FAILED(status) ? status : E_FAIL;

  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  // The plane faces backwards, so that the split keeps the part behind the vertex.
  QRVBody* planeMade = nullptr;
  status = CreateFace(factory.CreatePlane(QRVMathPlane(point, -1 * tangent)), journal.get(), QRVBodyFreezeOff,
                      &planeMade);
  const QRVSmOwnedBody plane = Owned(factory, planeMade);
  if (FAILED(status) || !plane) return FAILED(status) ? status : E_FAIL;
  status = SplitSurf(faces.Get(), plane.Get(), {}, 0, QRVBodyFreezeOff, local, &splitPart);
  if (FAILED(status) || !splitPart) return FAILED(status) ? status : E_FAIL;

  // The new edge: the first lying edge, off the side's edge, that the split shortened.
  QRVEdge* newEdge = nullptr;
  for (QRVSmLyingOnEdge* lying : lyingOnEdges) {
    QRVEdge* old = lying ? lying->GetEdge() : nullptr;
    if (!old || old == edge) continue;
    QRVCell* image = nullptr;
    FindNewCell(journal.get(), QRVTypeCode::Edge, old, image);
    if (!image || image == old) continue;
    newEdge = static_cast<QRVEdge*>(image);
    if (QRVCell* cell = lying->GetSupport()) {
      QRVSmBody holder(GetSoftwareConfiguration());
      holder.Append(cell);
      support = holder.GetBody();
    }
    break;
  }
  for (QRVCell* old : sideEdges) {
    if (newEdge) break;
    QRVCell* image = nullptr;
    FindNewCell(journal.get(), QRVTypeCode::Edge, old, image);
    if (image && image != old) newEdge = static_cast<QRVEdge*>(image);
  }

  if (newEdge) {
    QRVVertex* start = newEdge->GetVertex(QRVEdge::Start);
    QRVVertex* end = newEdge->GetVertex(QRVEdge::End);
    QRVMathVector startTangent, endTangent;
    GetTangent(newEdge, start, startTangent);
    GetTangent(newEdge, end, endTangent);
    // The relief point is the end of the new edge on the cutting plane, and the relief runs on outward.
    const double offPlane = (start->GetMathPoint() - point) * (-1 * tangent);
    const bool fromEnd = offPlane >= resolution || offPlane <= -resolution;
    reliefPoint = (fromEnd ? end : start)->GetMathPoint();
    along = fromEnd ? endTangent : -1 * startTangent;
    QRVCell* image = nullptr;
    FindNewCell(journal.get(), QRVTypeCode::Face, face, image);
    QRVSmBody splitTool(splitPart, GetSoftwareConfiguration());
    QRVMathDirection normal(1, 0, 0);
    short faceOrientation = 2, edgeOrientation = 2;
    if (auto* imageFace = image ? static_cast<QRVFace*>(image) : nullptr) {
      splitTool.GetNormalFace(reliefPoint, imageFace, normal);
      splitTool.GetCellOrientation(imageFace, faceOrientation);
    }
    splitTool.GetCellOrientation(newEdge, edgeOrientation);
    // Across the edge into the face, the relief being drawn away from it: taken on the edge's own direction
    // at the relief point, which is the outward one only at its end. On the outward one at the start it
    // would turn the relief back into the part the cut gives away.
    const QRVMathVector own = fromEnd ? endTangent : startTangent;
    across = (QRVMathVector(normal) ^ own) * static_cast<double>(faceOrientation * edgeOrientation);
  }
  if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
  remainder = others.Release();
  return status;
}

HRESULT QRVSmCuttingFaceOnShape::CreateReliefOnSupport(QRVTopData& topData, QRVBody* splitPart,
                                                       QRVBody* reliefWire, QRVBody* remainder,
                                                       QRVBody* support, QRVBody*& shape, QRVBody*& wire,
                                                       QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  lyingOnEdges.RemoveAll();
  shape = wire = nullptr;
  if (!reliefWire || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());

  // Without a support the relief goes into the rest of the shell itself; on a support it is the caller's
  // wire to imprint, each of its edges lying on the skin face under it.
  QRVSmOwnedBody cutRemainder;
  if (!support) {
    if (remainder) {
      QRVBody* cut = nullptr;
      const HRESULT status = SplitSurf(remainder, reliefWire, {}, 1, QRVBodyFreezeOff, local, &cut);
      if (FAILED(status)) return status;
      cutRemainder = Owned(factory, cut);
      remainder = cut;
    }
  } else {
    // The projected outline knows nothing of the support under it until it is laid there.
    QRVBody* laidMade = nullptr;
    CreateTopPosSur(reliefWire, support, QRVBodyFreezeOff, local, &laidMade);
    const QRVSmOwnedBody laid = Owned(factory, laidMade);
    QRVBody* drawn = laid ? laid.Get() : reliefWire;
    QRVSmBody holder(GetSoftwareConfiguration());
    holder.Append(drawn);
    wire = holder.GetBody();
    for (QRVCell* cell : drawn->GetAllCells(1)) {
      QRVSmLyingCell lying(support, cell);
      QRVListPtrQRVFace faces;
      lying.GetFacesLyingOn(faces);
      if (!faces.IsEmpty())
        lyingOnEdges.Append(new QRVSmLyingOnEdge(static_cast<QRVEdge*>(cell), faces[1], 0, nullptr));
    }
  }

  if (!remainder) {
    QRVSmBody holder(GetSoftwareConfiguration());
    if (splitPart) holder.Append(splitPart);
    shape = holder.GetBody();
  } else {
    AssembleBodies(QRVListPtrQRVBody{splitPart, remainder}, local, &shape);
  }
  if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
  return S_OK;
}
