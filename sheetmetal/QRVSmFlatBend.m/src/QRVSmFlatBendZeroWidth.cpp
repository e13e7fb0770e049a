// Bends of zero width: a sharp fold has no bend zone. The flat pattern shows the axis lines themselves as
// mobile bend limit lines; the folded view shows, per group of collinear axes, a fillet whose radius is
// the sheet thickness between the base and the turned support.
#include <memory>

#include "QRVBendoraInternalError.h"
#include "QRVEZLPTransformation.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmCylindricalFilletOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmExtremity.h"
#include "QRVSmFaceType.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmLyingVertex.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmOwnedBody.h"
#include "QRVVertex.h"
#include "QRVZLPGeometry.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendZeroWidth";

HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

// A cell that is no face keeps the type QRVSmNoFaceType and gives false, so callers may pass edges
// or vertices too.
bool IsSkinFace(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type == QRVSmTopFace || type == QRVSmBottomFace;
}

// The top or bottom faces of the support that the edge lies on.
QRVListPtrQRVFace SkinFacesUnder(QRVBody* support, QRVCell* edge) {
  // An empty result means that the edge lies on no top or bottom face. Callers rely on this to
  // tell lying edges from the rest and to detect an axis without a skin face.
  QRVListPtrQRVFace faces, skin;
  QRVSmLyingCell(support, edge).GetFacesLyingOn(faces);
  for (QRVFace* face : faces)
    if (IsSkinFace(face)) skin.Append(face);
  return skin;
}

QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// The fillet of a sharp bend turns about the axis at the thickness from it, where a projection of the axis
// is not defined: the domain of the fillet that holds the middle of the axis within that distance.
QRVDomain* FilletDomainAround(const QRVBody* fillet, const QRVBody* axis, double distance) {
  const QRVEdge* edge = FirstEdgeOf(axis);
  if (!edge || !fillet) return nullptr;
  const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
  const QRVMathPoint middle = start + 0.5 * (edge->GetVertex(QRVEdge::End)->GetMathPoint() - start);
  // The test is on the bounding box, not on the true distance to the faces. Where the inflated
  // boxes of several domains hold the middle, the first in the order of the body wins.
  for (QRVDomain* domain : fillet->GetDomains()) {
    QRVMathBox box;
    domain->GetBoundingBox(box);
    box.Inflate(distance);
    const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
    if (middle.GetX() >= low.GetX() && middle.GetX() <= high.GetX() && middle.GetY() >= low.GetY() &&
        middle.GetY() <= high.GetY() && middle.GetZ() >= low.GetZ() && middle.GetZ() <= high.GetZ())
      return domain;
  }
  return nullptr;
}

}  // namespace

// The shape body is created only when there is none yet, so the domains of the chosen build are
// added to a body already in place. The flat build needs both the unfolded view and the computing
// view; any other combination takes the folded build.
HRESULT QRVSmFlatBendTools::BuildShapeForBendWithZeroWidth() {
  if (!_hShapeBody && _GeoFactory) _hShapeBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
  if (_View == "MfUnfoldedView" && _IsComputingView) return BuildFPShapeForBendWithZeroWidth();
  return BuildFDShapeForBendWithZeroWidth();
}

// Each axis, extended where needed, gives its domains to the shape and its edges to one mobile
// record. An axis that cannot be extended is skipped without an error and adds no record, so a
// position in _MobileBTLList need not be the position of the axis.
HRESULT QRVSmFlatBendTools::BuildFPShapeForBendWithZeroWidth() {
  if (_PosedAxisBodyList.IsEmpty() || !_hShapeBody) return E_FAIL;
  QRVListPtrQRVBody similar;
  LocateSimilarDiezelAxisBodies(QRVBody_var(_PosedAxisBodyList[1]), _PosedAxisBodyList, similar);
  if (similar.Size() != _PosedAxisBodyList.Size())
    return Failure("QRVBendoraInternalError_ERR_0216", __LINE__);
  _hSupportBody = _hExtractedShellBody;
  for (int i = 1; i <= _PosedAxisBodyList.Size(); ++i) {
    QRVBody_var extended;
    if (FAILED(CheckForExtrapolation(QRVBody_var(_PosedAxisBodyList[i]), extended)) || !extended) continue;
    QRVListPtrQRVCell edges = extended->GetAllCells(1);
    if (edges.IsEmpty()) continue;
    for (QRVDomain* domain : extended->GetDomains()) _hShapeBody->AddDomain(*domain);
    // The tag is found by the position of the axis. With three axes and two tags, the third record
    // gets tag 0.
    auto* record = new QRVSmMobileBTL(edges, i <= _AxisTagList.Size() ? _AxisTagList[i] : 0);
    MarkMobileBTL(record);
    _MobileBTLList.Append(record);
  }
  // The journal is adapted after the loop, when the domains of all the extended axes are in the
  // shape.
  ModifyFPShapeJournal();
  return S_OK;
}

// Builds one fillet per line of axes, gathers their domains in the shape, then replaces the
// extracted shell by the skin that belongs to the fillets' cells.
HRESULT QRVSmFlatBendTools::BuildFDShapeForBendWithZeroWidth() {
  // Outside the computing view the inputs come from the flat shape. This must run before the
  // checks below, which test the state it leaves.
  if (!_IsComputingView && FAILED(ComputeFDShapeInputsFromFPShape())) return E_FAIL;
  if (_PosedAxisBodyList.IsEmpty() || !_hShapeBody || !_GeoFactory) return E_FAIL;
  QRVListPtrQRVBody similar;
  LocateSimilarDiezelAxisBodies(QRVBody_var(_PosedAxisBodyList[1]), _PosedAxisBodyList, similar);
  // All axes must be similar to the first one, because ComputeZeroWidthBendExtremities reads only
  // that axis and applies its kind of end to the fillet of each group.
  if (similar.Size() != _PosedAxisBodyList.Size())
    return Failure("QRVBendoraInternalError_ERR_0216", __LINE__);

  QRVListPtrQRVBody handled;
  QRVListPtrQRVCell cells;
  for (QRVBody* axis : _PosedAxisBodyList) {
    // A group is handled once, at its first member. With axes A, B and C where A and C are
    // collinear, A's turn builds the fillet for both, B gets its own, and C is skipped.
    if (handled.Contains(axis)) continue;
    QRVListPtrQRVBody group;
    if (FAILED(GetListOfAxisBodiesOnSameLine(QRVBody_var(axis), group)) || group.IsEmpty()) return E_FAIL;
    QRVListPtrQRVGeometry axes;
    for (QRVBody* member : group) axes.Append(member);
    QRVBody_var fillet;
    QRVListPtrQRVCell groupCells;
    const HRESULT made = ComputeFDShapeForAxisList(axes, fillet, groupCells);
    // Its domains go on in the shape: it goes alone.
    const QRVSmOwnedBody owned(*_GeoFactory, fillet.Get(), QRVSmRemoval::Alone);
    // A group's failure keeps its own error, such as a bend without angle.
    if (FAILED(made)) return made;
    // A success code without a body counts as a failure too.
    if (!fillet) return E_FAIL;
    for (QRVDomain* domain : fillet->GetDomains()) _hShapeBody->AddDomain(*domain);
    handled.Append(group);
    cells.Append(groupCells);
  }
  // The skin is computed once from the cells of all groups. The old shell is removed only after
  // the new skin is found, so a failure here leaves _hExtractedShellBody as it was.
  QRVBody* skin = nullptr;
  QRVSmBody(_hBodyToTrim.Get(), nullptr).GetMinimalSkinWithNeighbour(cells, skin);
  if (!skin) return E_FAIL;
  RemoveBody(_hExtractedShellBody);
  _hExtractedShellBody = skin;
  return S_OK;
}

// One operator run makes the fillet between the two supports; the output then takes from it the
// domain around each axis. The splitting edges of those domains go to the trim lists, and those on
// the skin are also appended to lying, which is not emptied first.
HRESULT QRVSmFlatBendTools::CreateZeroWidthFilletFace(const QRVListPtrQRVGeometry& axes,
                                                      QRVBody* firstSupport, QRVBody* secondSupport,
                                                      QRVBody_var& fillet, QRVListPtrQRVCell& lying) {
  fillet = nullptr;
  if (!_ResultTopData || !firstSupport || !secondSupport || !_GeoFactory) return E_FAIL;
  QRVSoftwareConfiguration* configuration = _ResultTopData->GetSoftwareConfiguration();
  // The operator writes to a journal of its own. The entries for the shape are made afterwards,
  // domain by domain, by CreateZeroWidthShapeJournal.
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);

  QRVBody* made = nullptr;
  QRVListPtrQRVGeometry splitting;
  QRVRawCollint codes;
  HRESULT status = S_OK;
  {
    QRVSmCylindricalFilletOperator operation(_GeoFactory.Get(), topData, firstSupport, secondSupport,
                                             _Thickness);
    QRVListPtrQRVSmExtremity extremities;
    // The return code is not needed: on failure the list stays empty, and the size test leaves the
    // operator without explicit extremities.
    ComputeZeroWidthBendExtremities(extremities);
    if (extremities.Size() == 2) operation.SetExtremities(extremities);
    // Success is the value 1 here, not S_OK. A run that returns 0 goes to the other branch and
    // ends as an error.
    const int run = QRVProtect([&] { return static_cast<HRESULT>(operation.Run()); }, Source, __LINE__);
    if (run == 1) {
      made = operation.GetFilletBody();
      operation.GetSplittingElements(splitting, codes);
    } else {
      // The operator's own error comes first as the most precise, then the code of the run, then
      // E_FAIL when neither reports a failure.
      status = FAILED(operation.GetError()) ? operation.GetError() : FAILED(run) ? run : E_FAIL;
    }
    for (QRVSmExtremity* extremity : extremities) delete extremity;
  }
  // The fillet's domains around the axes go on in the output: it goes alone.
  const QRVSmOwnedBody ownedMade(*_GeoFactory, made, QRVSmRemoval::Alone);
  if (FAILED(status) || !made) return FAILED(status) ? status : E_FAIL;

  QRVBody* output = _GeoFactory->CreateBody(QRVBodyFreezeOff);
  for (QRVGeometry* axis : axes) {
    auto* axisBody = dynamic_cast<QRVBody*>(axis);
    QRVDomain* domain = nullptr;
    if (!axisBody) continue;
    // The fallback distance is the thickness plus the resolution. With a thickness of 2 and a
    // resolution of 0.001, a box that begins at x = 2 is inflated to begin at -0.001, so an axis
    // at x = 0 is still inside despite rounding.
    if (FAILED(GetLyingOnDomain(QRVBody_var(axisBody), QRVBody_var(made), domain, false)) || !domain)
      domain = FilletDomainAround(made, axisBody, _Thickness + _GeoFactory->GetTolerance().GetResolution());
    // Two axes that lead to the same domain add it only once, which also keeps its edges from
    // entering the trim lists twice. The count at the end then fails.
    if (!domain || output->GetDomains().Contains(domain)) continue;
    output->AddDomain(*domain);
    QRVListPtrQRVCell edges, notLying, lyingHere;
    const QRVListPtrQRVCell inDomain = domain->GetAllCells(1);
    // Elements and codes are parallel lists, read up to the shorter one. Edges of other domains
    // are passed over here and taken in the turn of the axis they belong to.
    for (int s = 1; s <= splitting.Size() && s <= codes.Size(); ++s) {
      auto* edge = dynamic_cast<QRVCell*>(splitting[s]);
      if (!edge || !inDomain.Contains(edge)) continue;
      edges.Append(edge);
      // _TrimCellList and _TrimIntList go in step: each edge appended here needs its code appended
      // at the same position.
      _TrimCellList.Append(edge);
      // The code is the side of the edge on which the fillet lies; the cut by thickness keeps the
      // opposite of the side it is given, the sheet beside the fillet.
      _TrimIntList.Append(codes[s]);
      if (!SkinFacesUnder(_h3DBody.Get(), edge).IsEmpty())
        lyingHere.Append(edge);
      else
        notLying.Append(edge);
    }
    lying.Append(lyingHere);
    CreateZeroWidthShapeJournal(axisBody, made, domain, notLying, lyingHere);
  }
  output->Completed(0);
  fillet = output;
  // Each axis must have brought a domain of its own: three axes with two domains give E_FAIL. The
  // body is already in fillet by then, so a caller can receive one together with a failure and has
  // to take care of it.
  return output->GetDomainCount() == axes.Size() ? status : E_FAIL;
}

// Both ends of a fillet are of one kind: maximum and linear when each end of the axis meets a single
// straight border edge, maximum and curved when one meets a curved edge, minimum otherwise.
HRESULT QRVSmFlatBendTools::ComputeZeroWidthBendExtremities(QRVListPtrQRVSmExtremity& extremities) {
  QRVBody* axis = _PosedAxisBodyList.IsEmpty() ? nullptr : _PosedAxisBodyList[1];
  QRVEdge* edge = FirstEdgeOf(axis);
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  QRVSmExtremity::Type kind = QRVSmExtremity::MaxLinear;
  // The first end that decides stops the loop. When the start meets one curved border the kind is
  // MaxCurved, and the other end is not looked at.
  for (QRVVertex* end : {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)}) {
    QRVListPtrQRVEdge borders;
    QRVListPtrQRVFace sides, others;
    QRVSmLyingVertex(_h3DBody.Get(), end).GetSupportSideFacesLyingOn(axis, borders, sides, others);
    if (borders.Size() != 1) {
      kind = QRVSmExtremity::Min;
      break;
    }
    if (!QRVZLPGeometry(nullptr, borders[1]).IsALine()) {
      kind = QRVSmExtremity::MaxCurved;
      break;
    }
  }
  // Two separate objects are made, one per end. They belong to the caller, and
  // CreateZeroWidthFilletFace deletes them after the run.
  for (int end = 0; end < 2; ++end) extremities.Append(QRVSmExtremity::Create(kind));
  return S_OK;
}

// Records where the faces and edges of one fillet domain come from. Faces and limit edges come
// from the axis, and in the computing folded view also from the skin faces under it; the remaining
// edges are traced through the side faces at their ends.
HRESULT QRVSmFlatBendTools::CreateZeroWidthShapeJournal(QRVBody* axis, QRVBody* fillet, QRVDomain* domain,
                                                        const QRVListPtrQRVCell& notLying,
                                                        const QRVListPtrQRVCell& lying) {
  QRVKBWJournalList* journal = _ShapeTopData ? _ShapeTopData->GetJournal() : nullptr;
  if (!journal || !axis || !fillet || !domain) return E_FAIL;
  journal->Tass();
  const bool foldedComputes = _View == "MfDefault3DView" && _IsComputingView;
  QRVListPtrQRVGeometry origins;
  for (QRVCell* edge : axis->GetAllCells(1)) origins.Append(edge);
  if (foldedComputes) {
    QRVEdge* first = FirstEdgeOf(axis);
    const QRVListPtrQRVFace under = first ? SkinFacesUnder(_h3DBody.Get(), first) : QRVListPtrQRVFace();
    if (under.IsEmpty()) return E_FAIL;
    for (QRVFace* face : under) origins.Append(face);
  }
  for (QRVCell* face : domain->GetAllCells(2)) journal->ReportCreation(origins, face);

  QRVEdge* axisEdge = FirstEdgeOf(axis);
  for (QRVCell* cell : domain->GetAllCells(1)) {
    if (lying.Contains(cell) || notLying.Contains(cell)) {
      // The info tells the two kinds of limit edge apart: 1 for an edge on the skin of the sheet,
      // 0 for one off it.
      const QRVKBWJournalInfo info(lying.Contains(cell) ? 1 : 0);
      journal->ReportCreation(origins, cell, &info);
      continue;
    }
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    // A vertex that lies on the sheet is wanted, since the side faces are searched from it. The
    // start is tried first, and the end is taken when nothing supports the start.
    QRVVertex* vertex = edge->GetVertex(QRVEdge::Start);
    if (vertex) {
      QRVListPtrQRVCell supports, around;
      QRVListPtrQRVFace skin, others;
      QRVSmLyingCell(_h3DBody.Get(), vertex).GetFacesLyingOn(supports, around, skin, others);
      if (supports.IsEmpty()) vertex = edge->GetVertex(QRVEdge::End);
    }
    QRVListPtrQRVEdge borders;
    QRVListPtrQRVFace sides, others;
    if (vertex) QRVSmLyingVertex(fillet, vertex).GetSupportSideFacesLyingOn(fillet, borders, sides, others);
    QRVListPtrQRVGeometry from;
    if (foldedComputes) {
      from = origins;
      for (QRVFace* side : sides) from.Append(side);
    } else if (axisEdge) {
      // Outside the computing folded view, the edge comes from the end vertex of the axis that
      // shares a side face with it. Only the first side face of each axis end is compared, and the
      // first match ends the search.
      for (QRVVertex* end : {axisEdge->GetVertex(QRVEdge::Start), axisEdge->GetVertex(QRVEdge::End)}) {
        QRVListPtrQRVEdge endBorders;
        QRVListPtrQRVFace endSides, endOthers;
        QRVSmLyingVertex(fillet, end).GetSupportSideFacesLyingOn(axis, endBorders, endSides, endOthers);
        if (!endSides.IsEmpty() && sides.Contains(endSides[1])) {
          from.Append(end);
          break;
        }
      }
    }
    // When no axis end matches, the edge is still reported, with an empty list of origins.
    journal->ReportCreation(from, cell);
  }
  journal->Tass();
  return S_OK;
}

// Maps a point body with the map found for the face. A foreign map does the work itself, always
// from folded to unfolded; otherwise the general mapping operator does it, and only there does
// mode count.
HRESULT QRVSmFlatBendTools::MapPointBody(QRVBody* point, QRVFace* face, int mode, QRVBody_var& mapped) {
  mapped = nullptr;
  if (!_GeoFactory || !point || !_hFlatBend || !_ShapeTopData || !face) return E_FAIL;
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  QRVIMapTransformation* map = nullptr;
  // The last argument is 1 here and the map is handed to held, whereas FixedSidePlacement passes 0
  // and keeps a plain pointer.
  if (transformations) transformations->FindTransformation(face, map, 1);
  QRVIMapTransformation_var held;
  held.Adopt(map);
  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  const QRVIMapForeign_var foreign(map);
  const HRESULT run = QRVProtect(
      [&] {
        if (foreign && _hExtractedSkin) {
          foreign->SetInputBody(point);
          foreign->SetContainerOfSuportingCell(_hExtractedSkin.Get());
          const HRESULT code = foreign->Run(&topData, FoldToUnfold, 10, 0);
          // The image is fetched before Clean, which runs after a failed run as well.
          if (SUCCEEDED(code)) mapped = foreign->GetImage();
          foreign->Clean();
          return code;
        }
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_GeoFactory.Get(), topData, point));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(_hFlatBend.Get()), 0);
        mapping->SetApplyMode(static_cast<short>(mode));
        mapping->Run();
        // The result of Run is not looked at: a null body is what shows that the mapping gave
        // nothing, and the final return turns it into E_FAIL.
        mapped = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    // The pending error is cleared, so the caller learns of the failure only through E_FAIL.
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  return mapped ? S_OK : E_FAIL;
}
