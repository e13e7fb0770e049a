// The unfolded face of a ruled bend between its developed supports: a planar face on the bend's frame,
// bounded by the transformed ruled wire, the side of the support's boundary and the lines that close the
// gaps at the start and at the end of the bend.
#include <algorithm>
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

// The shell on the surface inside the closed wire, laid on a skin of the surface within the limits.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateShellOnSurface(QRVTopData& topData, QRVBody* wire,
                                                                    QRVSurface* surface,
                                                                    const QRVSurLimits& limits,
                                                                    QRVBody*& skin, QRVBody*& shell) {
  skin = shell = nullptr;
  if (!wire || !surface) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVTopData noJournal(configuration, nullptr);
  HRESULT status = CreateSkin(surface, QRVBodyFreezeOff, limits, noJournal, &skin);
  if (FAILED(status) || !skin) return FAILED(status) ? status : E_FAIL;
  SetBodyName(skin, "Skin Body");
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  status = LayDownWire(wire, skin, noJournal, &laid, analysis);
  if (FAILED(status) || !laid) return FAILED(status) ? status : E_FAIL;
  SetBodyName(laid, "Lay Down Body");
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  status = CreateShell(laid, surface, QRVBodyFreezeOff, localData, &shell);
  if (FAILED(status) || !shell) return FAILED(status) ? status : E_FAIL;
  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry faces;
    for (QRVCell* face : skin->GetAllCells(2)) faces.Append(face);
    local->ForgetObjects(faces);
    local->Tass();
    journal->InsertJournal(local.release());
  }
  return S_OK;
}

namespace {
QRVVertex* OnlyVertex(QRVBody* point) {
  const QRVListPtrQRVCell vertices = point ? point->GetAllCells(0) : QRVListPtrQRVCell{};
  return vertices.Size() == 1 ? static_cast<QRVVertex*>(vertices[1]) : nullptr;
}
}  // namespace

HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateSideCuttingBodies(
    QRVTopData& topData, const QRVMathAxis& frame, unsigned char splitByCutting, QRVBody* source,
    QRVBody* ruledWire, QRVBody* supportBoundary, const QRVListPtrQRVCell& skipped,
    const QRVListPtrQRVCell& references, QRVBody*& shell) {
  shell = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVTopData data(configuration, nullptr);
  QRVBody* boundary = nullptr;
  if (source) CreateBoundary(source, nullptr, nullptr, data, &boundary);
  SetBodyName(boundary, "Boundary Body");
  if (!boundary || !ruledWire || !supportBoundary || !factory) return E_FAIL;
  const auto line = [&](QRVBody* from, QRVBody* to, const char* name) -> QRVBody* {
    QRVBody* made = nullptr;
    if (FAILED(CreateLine(from, to, data, &made)) || !made) return nullptr;
    SetBodyName(made, name);
    return made;
  };

  QRVListPtrQRVCell sideEdges;
  QRVRawCollint orientations;
  for (QRVCell* edge : boundary->GetAllCells(1))
    if (!skipped.Contains(edge)) {
      sideEdges.Append(edge);
      orientations.Append(2);
    }
  QRVBody* toSplit = nullptr;
  if (!sideEdges.IsEmpty())
    QRVSmBody(boundary, configuration).CreateBody(factory, sideEdges, orientations, toSplit);
  SetBodyName(toSplit, "Body To Split");

  QRVListPtrQRVBody cutStarts, cutEnds;
  SortWireExtremities(supportBoundary, cutStarts, cutEnds);
  AddGarbageBodies(cutStarts, "Start Cutting Body");
  AddGarbageBodies(cutEnds, "End Cutting Body");

  QRVListPtrQRVBody pieces{supportBoundary};
  if (splitByCutting && toSplit) {
    QRVListPtrQRVBody sides;
    for (QRVBody* cut : cutStarts)
      if (QRVBody* piece = nullptr;
          SUCCEEDED(SplitWire(toSplit, cut, QRVHybSelectionLeft, data, &piece)) && piece)
        sides.Append(piece);
    for (QRVBody* cut : cutEnds)
      if (QRVBody* piece = nullptr;
          SUCCEEDED(SplitWire(toSplit, cut, QRVHybSelectionRight, data, &piece)) && piece)
        sides.Append(piece);
    QRVListPtrQRVBody sideStarts, sideEnds;
    SortWireExtremities(toSplit, sideStarts, sideEnds);
    AddGarbageBodies(sideStarts, "Start Side Body");
    AddGarbageBodies(sideEnds, "End Side Body");
    if (!sideStarts.IsEmpty() && !cutEnds.IsEmpty())
      if (QRVBody* joint = line(sideStarts[1], cutEnds[cutEnds.Size()], "Side Body")) sides.Append(joint);
    if (!sideEnds.IsEmpty() && !cutStarts.IsEmpty())
      if (QRVBody* joint = line(sideEnds[sideEnds.Size()], cutStarts[1], "Side Body")) sides.Append(joint);
    pieces.Append(sides);
  }
  QRVBody* supportSide = supportBoundary;
  if (pieces.Size() > 1) {
    HRESULT status = AssembleBodies(pieces, data, &supportSide);
    if (FAILED(status) || !supportSide) return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(supportSide, "Assemble Support Side Wire Body");

  QRVListPtrQRVBody ruledStarts, ruledEnds, loopStarts, loopEnds;
  SortWireExtremities(ruledWire, ruledStarts, ruledEnds);
  SortWireExtremities(supportSide, loopStarts, loopEnds);
  AddGarbageBodies(ruledStarts, "Start Ruled Body");
  AddGarbageBodies(ruledEnds, "End Ruled Body");
  AddGarbageBodies(loopStarts, "Start Loop Body");
  AddGarbageBodies(loopEnds, "End Loop Body");

  QRVListPtrQRVBody loop{ruledWire, supportSide};
  // A closing line joins two ends that are apart; ends that already meet need none.
  const auto close = [&](QRVBody* from, QRVBody* to, const char* name) {
    QRVVertex *a = OnlyVertex(from), *b = OnlyVertex(to);
    if (!a || !b || IsSamePoint(a, b)) return;
    if (QRVBody* joint = line(from, to, name)) loop.Append(joint);
  };
  if (!ruledStarts.IsEmpty() && !loopEnds.IsEmpty())
    close(ruledStarts[1], loopEnds[loopEnds.Size()], "Start Line Body");
  if (!ruledEnds.IsEmpty() && !loopStarts.IsEmpty())
    close(ruledEnds[ruledEnds.Size()], loopStarts[1], "End Line Body");
  if (ruledStarts.Size() == ruledEnds.Size())
    for (int i = 1; i < ruledEnds.Size(); ++i) close(ruledEnds[i], ruledStarts[i + 1], "InternalRuledBody");
  QRVBody* wire = nullptr;
  HRESULT status = AssembleBodies(loop, data, &wire);
  if (FAILED(status) || !wire) return FAILED(status) ? status : E_FAIL;
  SetBodyName(wire, "Assemble Loop Wire Body");

  // The plane of the frame, wide enough for the loop. The shell made inside a loop faces as its plane
  // does, whichever way the loop runs: the plane is spanned so that it faces along the frame's normal, as
  // the unfolded support does, and the face assembles with it into one oriented shell.
  const QRVMathVector x = frame.GetFirstDirection(), y = frame.GetSecondDirection();
  const bool along = (x ^ y) * frame.GetThirdDirection() >= 0;
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(frame.GetOrigin(), along ? x : y, along ? y : x));
  if (!plane) return E_FAIL;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  bool first = true;
  for (QRVCell* cell : wire->GetAllCells(0)) {
    const QRVSurParam at = plane->GetParam(static_cast<QRVVertex*>(cell)->GetMathPoint());
    const double u = at.GetParamU(), v = at.GetParamV();
    lowU = first ? u : std::min(lowU, u), highU = first ? u : std::max(highU, u);
    lowV = first ? v : std::min(lowV, v), highV = first ? v : std::max(highV, v);
    first = false;
  }
  const double margin = 1 + 10 * GetResolution() + (highU - lowU) + (highV - lowV);
  QRVSurLimits limits;
  limits.SetExtremities(lowU - margin, highU + margin, lowV - margin, highV + margin);
  plane->SetLimits(limits);
  QRVBody* skin = nullptr;
  status = CreateShellOnSurface(topData, wire, plane, limits, skin, shell);
  if (FAILED(status) || !shell) return FAILED(status) ? status : E_FAIL;

  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry faces, sources;
    for (QRVCell* cell : shell->GetAllCells(2)) faces.Append(cell);
    for (QRVCell* cell : references) sources.Append(cell);
    if (!sources.IsEmpty()) journal->Report(QRVKBWJournal::Modification, sources, faces);
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::BuildUnfoldedBendFace(
    QRVTopData& topData, const QRVMathAxis& frame, double offset, QRVBody* laidBend, QRVBody* support,
    const QRVListPtrQRVCell& supportSide, const QRVListPtrQRVCell& references, QRVBody*& shell) {
  shell = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!laidBend || !support || supportSide.IsEmpty() || !factory) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVTopData plain(configuration, nullptr);
  QRVBody* boundary = nullptr;
  HRESULT status = CreateBoundary(laidBend, nullptr, nullptr, plain, &boundary);
  if (FAILED(status) || !boundary) return FAILED(status) ? status : E_FAIL;
  SetBodyName(boundary, "Boundary Ruled Neutral TransformBod Body");
  // The laid bend lies on the skin; the support it meets lies on its neutral fibre, along the frame's
  // normal.
  QRVBody* carried = nullptr;
  status =
      CreateMoveBody(boundary, QRVMathTransformation(frame.GetThirdDirection() * offset), plain, &carried);
  if (FAILED(status) || !carried) return FAILED(status) ? status : E_FAIL;
  SetBodyName(carried, "Transform Ruled Wire Body");
  // Its side part: all but the edges that lie on the support's, run as the boundary runs; the support's
  // edges run on from the side's end to its start, as the laid bend's edges at their places do.
  const QRVSmBody carriedTool(carried, configuration);
  QRVListPtrQRVCell side;
  QRVRawCollint supportSides;
  for (QRVCell* edge : carried->GetAllCells(1))
    if (!FindEdgeWithSameEnds(edge, supportSide)) side.Append(edge);
  for (QRVCell* cell : supportSide) {
    QRVEdge* at = FindEdgeWithSameEnds(cell, carried->GetAllCells(1));
    short sense = 1;
    if (!at || FAILED(carriedTool.GetCellOrientation(at, sense))) return E_FAIL;
    auto* edge = static_cast<QRVEdge*>(cell);
    const bool alike = edge->GetPointAt(QRVEdge::Start).DistanceTo(at->GetPointAt(QRVEdge::Start)) <=
                       edge->GetPointAt(QRVEdge::Start).DistanceTo(at->GetPointAt(QRVEdge::End));
    supportSides.Append(alike ? sense : -sense);
  }
  if (side.IsEmpty()) return E_FAIL;
  QRVBody *ruledWire = nullptr, *supportWire = nullptr;
  QRVSmBody(carried, configuration).CreateOrientedBody(side, ruledWire);
  QRVSmBody(configuration).CreateBody(factory, supportSide, supportSides, supportWire);
  if (!ruledWire || !supportWire) return E_FAIL;
  SetBodyName(ruledWire, "Ruled Side Boundary");
  SetBodyName(supportWire, "Unfold Support Wire Body");
  status =
      CreateSideCuttingBodies(topData, frame, 0, laidBend, ruledWire, supportWire, {}, references, shell);
  if (FAILED(status) || !shell) return FAILED(status) ? status : E_FAIL;
  // The face must face as the support does: the assembly with it would otherwise turn one of them over
  // and hide a frame taken the wrong way.
  const auto facing = [configuration](QRVBody* within, QRVCell* cell) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    short sense = 1, orientation = 1;
    QRVSurface* surface = face ? face->GetSurface(&sense) : nullptr;
    if (!surface || FAILED(QRVSmBody(within, configuration).GetCellOrientation(face, orientation)))
      return QRVMathVector();
    return surface->EvalNormal(surface->GetParam(face->GetOwnPoint())) * (sense * orientation);
  };
  const QRVListPtrQRVCell supportFaces = support->GetAllCells(2);
  const QRVMathVector along = supportFaces.IsEmpty() ? QRVMathVector() : facing(support, supportFaces[1]);
  for (QRVCell* face : shell->GetAllCells(2))
    if (facing(shell, face) * along <= GetResolution()) {
      shell = nullptr;
      return E_FAIL;
    }
  return S_OK;
}
