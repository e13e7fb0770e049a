// Step 6: the new faces, built directly on the fences' cells. A wire cut gets a wall ruled between its
// near and far edges, whose N points towards the kept material; an edge cut twice, on two lumps, is
// sewn to itself and gets none. Each shell of the shape is thickened, on the sheet's own cells where it
// is sewn to it, with side faces along its other free edges.
#include <algorithm>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVRuledFace.h"
#include "QRVSheetErrors.h"
#include "QRVTrimRun.h"

void QRVTrimRun::BuildWalls() {
  std::map<const QRVEdge*, int> cutsOf;
  for (const QRVTrimCut& cut : _cuts)
    if (cut.role == QRVTrimCut::Wall) ++cutsOf[cut.shapeEdge];
  for (const QRVTrimCut& cut : _cuts) {
    if (cut.role != QRVTrimCut::Wall || cutsOf[cut.shapeEdge] != 1) continue;
    const EdgeImages& images = _edges.at(cut.shapeEdge);
    QRVTrimVertex& first = NearOf(*cut.shapeEdge->GetVertex(QRVEdge::Start), cut);
    QRVTrimVertex& last = NearOf(*cut.shapeEdge->GetVertex(QRVEdge::End), cut);
    const bool same = images.nearEdge->GetVertex(QRVEdge::Start) == first.nearVertex;
    const QRVRuling ruling{images.nearEdge, images.farEdge, ThicknessOf(same ? first : last),
                           ThicknessOf(same ? last : first), images.farPieces};
    QRVFace* wall = QRVRuledFace(*_result, ruling, KeptDirection(cut, QRVMidPoint(*cut.shapeEdge)),
                                 first.clippedBy || last.clippedBy ? &WallOf(cut) : nullptr);
    _newFaces.push_back(wall);
    _origins[wall] = {.kind = QRVTrimOrigin::Wall, .shapeCell = cut.shapeEdge};
  }
}

// Where a cut crosses a crease, a planar sector between its two thickness edges and the arc closes the
// gap between the walls on either side; it descends from the cut edge that arrives at the vertex.
void QRVTrimRun::BuildSectors() {
  std::vector<std::pair<QRVTrimVertex*, const QRVTrimCut*>> before;
  for (const int side : {QRVEdge::End, QRVEdge::Start})
    for (const QRVTrimCut& cut : _cuts) {
      if (cut.role != QRVTrimCut::Wall) continue;
      QRVTrimVertex* record = &NearOf(*cut.shapeEdge->GetVertex(side), cut);
      if (!record->crease) continue;
      if (!record->arc) record = record->crease;
      const bool known =
          std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.first == record; });
      if (record->arc && !known) before.emplace_back(record, &cut);
    }
  for (const auto& [record, cut] : before) {
    QRVVertex& centre = *record->nearVertex;
    QRVEdge& arc = *record->arc;
    const QRVMathPlane frame = static_cast<const QRVConic*>(arc.GetEdgeCurve()->GetCurve())->GetPlane();
    QRVSurface& plane = *_factory.CreatePlane(
        QRVMathPlane(centre.GetMathPoint(), frame.GetFirstDirection(), frame.GetSecondDirection()));
    // The loop runs counter-clockwise about the circle's normal; it turns when N points the other way.
    QRVHalfEdgeLoop loop{QRVLeaving(*ThicknessOf(*record), centre),
                         {&arc, 1},
                         QRVLeaving(*ThicknessOf(*record->crease), *record->crease->farVertex)};
    const QRVMathVector kept = KeptDirection(*cut, centre.GetMathPoint());
    short sign = 1;
    if (frame.GetNormal() * kept < 0) {
      sign = -1;
      QRVHalfEdgeLoop reversed;
      for (auto half = loop.rbegin(); half != loop.rend(); ++half) reversed.push_back(half->Reversed());
      loop = reversed;
    }
    QRVFace* sector = QRVNewFace(*_result, plane, sign, {loop});
    _newFaces.push_back(sector);
    _origins[sector] = {.kind = QRVTrimOrigin::Wall, .shapeCell = cut->shapeEdge};
  }
}

void QRVTrimRun::BuildShells() {
  const int nearK = _nearInfo - 1, farK = 1 - nearK;
  for (QRVDomain* domain : _settings.shape->GetDomains()) {
    auto* shell = dynamic_cast<QRVShell*>(domain);
    if (!shell) continue;
    short coefficient = 1;
    for (const auto& [declared, r] : _settings.thickening)
      if (declared == shell) coefficient = r;
    auto thick = std::make_unique<QRVThickShell>(*_result, *shell, coefficient, _settings.offsets[0],
                                                 _settings.offsets[1]);
    std::set<const QRVEdge*> sewn;
    for (const QRVTrimCut& cut : _cuts) {
      if (cut.role != QRVTrimCut::Sewn || !shell->GetAllCells(1).Contains(cut.shapeEdge)) continue;
      const EdgeImages& images = _edges.at(cut.shapeEdge);
      thick->SetImage(*cut.shapeEdge, nearK, *images.nearEdge);
      if (!images.farPieces.empty()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, cut.shapeEdge);
      if (images.farEdge) thick->SetImage(*cut.shapeEdge, farK, *images.farEdge);
      thick->SetSewn(*cut.shapeEdge);
      sewn.insert(cut.shapeEdge);
      for (QRVVertex* vertex :
           {cut.shapeEdge->GetVertex(QRVEdge::Start), cut.shapeEdge->GetVertex(QRVEdge::End)}) {
        const QRVTrimVertex& record = NearOf(*vertex, cut);
        thick->SetImage(*vertex, nearK, *record.nearVertex);
        thick->SetImage(*vertex, farK, *record.farVertex);
      }
    }
    // Where a side face of the shell starts on the sheet, at the end of an edge sewn to it, the shell's
    // images of the vertex are the sheet's and the side face shares the sheet's thickness edge. A corner of
    // the shell that only a wire of the shape ends on keeps its own: a wall sewn across an earlier one comes
    // with the wire that cuts the earlier wall where their skins cross, and where that wire ends at the new
    // wall's corner within the resolution of a corner of the earlier wall, the vertex is that corner, whose
    // thickness edge runs through the earlier wall rather than along the new wall's side.
    for (QRVEdge* edge : thick->FreeEdges()) {
      if (sewn.count(edge)) continue;
      for (QRVVertex* vertex : {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)}) {
        const auto record = _vertices.find(vertex);
        if (record == _vertices.end()) continue;
        const QRVTrimVertex& sheet = *record->second;
        if (thick->ImageOf(*vertex, nearK) == sheet.nearVertex &&
            thick->ImageOf(*vertex, farK) == sheet.farVertex)
          thick->SetThickness(*vertex, *ThicknessOf(*record->second));
      }
    }
    thick->Build();
    for (const QRVThickShell::Made& made : thick->MadeFaces()) {
      _newFaces.push_back(made.face);
      const auto kind = made.info ? QRVTrimOrigin::Thickened : QRVTrimOrigin::ShellSide;
      _origins[made.face] = {.kind = kind, .shapeCell = made.source, .info = made.info};
    }
    _shells.push_back(std::move(thick));
  }
}
