// Step 6: the new faces, built directly on the fences' cells. A wire cut gets a wall ruled between its
// near and far edges, whose N points towards the kept material; an edge cut twice, on two lumps, is
// sewn to itself and gets none. Each shell of the shape is thickened, on the sheet's own cells where it
// is sewn to it, with side faces along its other free edges.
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
    QRVTrimVertex& first = *_vertices.at(cut.shapeEdge->GetVertex(QRVEdge::Start));
    QRVTrimVertex& last = *_vertices.at(cut.shapeEdge->GetVertex(QRVEdge::End));
    const bool same = images.nearEdge->GetVertex(QRVEdge::Start) == first.nearVertex;
    const QRVRuling ruling{images.nearEdge, images.farEdge, ThicknessOf(same ? first : last),
                           ThicknessOf(same ? last : first)};
    QRVFace* wall = QRVRuledFace(*_result, ruling, KeptDirection(cut, QRVMidPoint(*cut.shapeEdge)));
    _newFaces.push_back(wall);
    _origins[wall] = {.kind = QRVTrimOrigin::Wall, .shapeCell = cut.shapeEdge};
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
      thick->SetImage(*cut.shapeEdge, farK, *images.farEdge);
      thick->SetSewn(*cut.shapeEdge);
      sewn.insert(cut.shapeEdge);
      for (QRVVertex* vertex :
           {cut.shapeEdge->GetVertex(QRVEdge::Start), cut.shapeEdge->GetVertex(QRVEdge::End)}) {
        const QRVTrimVertex& record = *_vertices.at(vertex);
        thick->SetImage(*vertex, nearK, *record.nearVertex);
        thick->SetImage(*vertex, farK, *record.farVertex);
      }
    }
    // Where a side face of the shell starts on the sheet, it shares the sheet's thickness edge.
    for (QRVEdge* edge : thick->FreeEdges()) {
      if (sewn.count(edge)) continue;
      for (QRVVertex* vertex : {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)})
        if (const auto record = _vertices.find(vertex); record != _vertices.end())
          thick->SetThickness(*vertex, *ThicknessOf(*record->second));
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
