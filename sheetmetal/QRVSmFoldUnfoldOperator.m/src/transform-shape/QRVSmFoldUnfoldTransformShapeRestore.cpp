// The split restored where it cut through faces that unfold themselves, the sets of faces grown from a
// domain or a face, and the maps that carry a body cell by cell.
#include <memory>

#include "QRVDomain.h"
#include "QRVEnv.h"
#include "QRVMapOperator.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

// The environment is asked once, on the first call, and the answer is kept in a function-local
// static, so a variable set or cleared later in the session has no effect.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsUnfoldByDevelop() {
  static const unsigned char on = QRVGetEnv("SmFoldUnfoldUnfoldByDevelop") ? 1 : 0;
  return on;
}

// Cached at its first call like the switch above, but each switch has its own static, so they may
// be settled at different moments.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsUnfoldByAeroAndDevelop() {
  static const unsigned char on = QRVGetEnv("SmFoldUnfoldUnfoldByAeroAndDevelop") ? 1 : 0;
  return on;
}

unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsUnfoldImpactedByDevelopAllowed() {
  static const unsigned char on = QRVGetEnv("SmAllowedUnfoldImpactedByDevelopFaces") ? 1 : 0;
  return on;
}

// Traces each cell back through the journal to the edge it came from. The output holds no
// duplicates and skips cells for which no edge is found, so its positions do not correspond to
// those of the input.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CollectFirstEdges(QRVKBWJournalList* journal, QRVBody* body,
                                                                 const QRVListPtrQRVCell& cells,
                                                                 QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!journal || !body) return E_FAIL;
  const QRVListPtrQRVCell candidates = body->GetAllCells(1);
  for (QRVCell* cell : cells) {
    QRVCell* first = nullptr;
    FindFirstCell(journal, QRVTypeCode::Edge, cell, first);
    // A cell that the journal does not know, or gives back as its own origin, is matched by its
    // end points against the edges of the body instead.
    if (!first || first == cell) first = FindEdgeWithSameEnds(cell, candidates);
    if (first && !edges.Contains(first)) edges.Append(first);
  }
  return S_OK;
}

// The unfolded cells of the result and the impacted faces as they were before the split, assembled
// into one body: the split between them is undone.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::AssembleRestoredCells(
    QRVKBWJournalList* journal, QRVBody* result, const QRVListPtrQRVCell& unfolded,
    const QRVListPtrQRVCell& impacted, QRVListPtrQRVCell& unfoldedImages, QRVListPtrQRVCell& impactedImages,
    QRVBody*& assembled) {
  unfoldedImages.RemoveAll();
  impactedImages.RemoveAll();
  assembled = nullptr;
  // Nothing to restore counts as success with a null body, so a caller has to test the assembled
  // body as well as the status.
  if (!result || !_bodyToTransform) return S_OK;
  QRVListPtrQRVCell origins;
  for (QRVCell* face : impacted) {
    // Pieces cut from one face lead back to the same origin, which is entered once: two pieces of
    // A and one of B give the origins A and B. A face without recorded history stands for itself.
    QRVCell* first = nullptr;
    FindFirstCell(journal, QRVTypeCode::Face, face, first);
    if (!first) first = face;
    if (!origins.Contains(first)) origins.Append(first);
  }
  // The origins belong to the body as it was before the split, the unfolded cells to the result,
  // so each set is extracted from its own body.
  QRVBody* impactedBody = OrientedBody(origins, _bodyToTransform);
  QRVBody* unfoldedBody = OrientedBody(unfolded, result);
  SetBodyName(impactedBody, "Impacted Cells Body");
  SetBodyName(unfoldedBody, "Unfold Cells Body");
  if (!impactedBody || !unfoldedBody) return E_FAIL;
  // A journal of its own keeps this assembly apart from the earlier history, so the two image
  // lookups below follow this one step only.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData localData(GetSoftwareConfiguration(), local.get());
  const HRESULT status = CreateNewAssembleBodies({unfoldedBody, impactedBody}, localData, &assembled);
  if (FAILED(status) || !assembled) return FAILED(status) ? status : E_FAIL;
  // The images are looked up before the local journal is handed over further down, since the
  // pointer is given up by release().
  FindNewCells(local.get(), QRVTypeCode::Face, origins, impactedImages);
  FindNewCells(local.get(), QRVTypeCode::Face, unfolded, unfoldedImages);
  // Without a caller's journal the images are still returned, and the local journal is destroyed
  // on leaving the function.
  if (journal) {
    QRVListPtrQRVCell cells = origins;
    for (QRVCell* face : origins)
      for (QRVCell* edge : face->GetAllCells(1))
        if (!cells.Contains(edge)) cells.Append(edge);
    // The cells of the impacted faces enter the journal as they stand, so that compaction keeps them.
    QRVListPtrQRVGeometry geometries;
    SetGeometriesList(cells, geometries);
    for (QRVGeometry* geometry : geometries) journal->ReportKeeping(geometry);
    journal->Tass();
    journal->InsertJournal(local.release());
  }
  return S_OK;
}

// Collects the faces around all the cells, each face once, leaving out the cells themselves.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetNeighbourFaces(QRVBody* body,
                                                                 const QRVListPtrQRVCell& cells,
                                                                 QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* cell : cells) {
    QRVListPtrQRVFace around;
    tool.GetBoundingFaces(cell, around);
    for (QRVFace* face : around)
      if (!faces.Contains(face)) faces.Append(face);
  }
  // The input is taken out only after the whole loop, because one input face can be found as the
  // neighbour of another. With A and B side by side and C beyond B, the loop gathers A, B and C,
  // and only C remains.
  for (QRVCell* cell : cells) faces.RemoveValue(cell);
  return S_OK;
}

// Grows outwards ring by ring until a ring brings no new face. The starting faces have to be in
// the visited list already: on a strip A, B, C started from A, the rings are B, then C, then none,
// but without A in the list the second ring would bring A back into the grown set. The output
// lists are extended, not cleared.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GrowFaceSet(QRVBody* body, const QRVListPtrQRVCell& faces,
                                                           QRVListPtrQRVCell& visited,
                                                           QRVListPtrQRVCell& grown) const {
  QRVListPtrQRVCell front = faces;
  while (!front.IsEmpty()) {
    QRVListPtrQRVCell around;
    GetNeighbourFaces(body, front, around);
    for (QRVCell* face : visited) around.RemoveValue(face);
    grown.Append(around);
    visited.Append(around);
    // Only the newest ring is searched next. As its faces have just joined the visited list, no
    // face enters a ring twice and the loop ends.
    front = around;
  }
  return S_OK;
}

// Returns the cells of the domain in their order, and those faces around them that also belong to
// the given set. Without a body the cells are still returned and the face list stays empty.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetDomainCellsAndFaces(QRVBody* body, QRVDomain* domain,
                                                                      const QRVListPtrQRVCell& among,
                                                                      QRVListPtrQRVCell& cells,
                                                                      QRVListPtrQRVCell& faces) const {
  cells.RemoveAll();
  faces.RemoveAll();
  if (!domain) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* cell : domain->GetCells()) {
    cells.Append(cell);
    QRVListPtrQRVFace around;
    if (body) tool.GetBoundingFaces(cell, around);
    for (QRVFace* face : around)
      if (among.Contains(face) && !faces.Contains(face)) faces.Append(face);
  }
  return S_OK;
}

namespace {
// The one map object on the face, with a reference the caller gives back; null when there is not one.
QRVIMapTransformation* OnlyMapOn(QRVIMapFactory* maps, QRVCell* face) {
  if (!maps || !face) return nullptr;
  QRVListPtrQRVIMapTransformation found;
  maps->GetMapObjects(face, found, 1);
  QRVIMapTransformation* kept = found.Size() == 1 ? found[1] : nullptr;
  // The references that are not passed on are released here. With two maps on the face both are
  // released and null is returned, since neither can be preferred.
  for (QRVIMapTransformation* map : found)
    if (map && map != kept) map->Release();
  return kept;
}
}  // namespace

// Finds for each cell the map attached to the image of a face next to it. A cell without one gets
// a null entry, while a null cell gets no entry at all, so the lists match by position only when
// the input has no null cells. The caller owns the references and gives them back, as
// SplitByRestoredNeutral does with ReleaseTransformations.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetCellTransformations(
    QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& cells,
    QRVListPtrQRVIMapTransformation& transformations) const {
  transformations.RemoveAll();
  if (cells.IsEmpty()) return E_FAIL;
  const QRVIMapFactory_var maps = CreateMapFactory();
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVIMapTransformation* map = nullptr;
    for (QRVCell* neighbour : cell->GetNeighbours(body)) {
      if (neighbour->GetDimension() != 2) continue;
      QRVCell* image = nullptr;
      // The maps are looked up on the image of the face in the journal, not on the face itself.
      FindNewCell(journal, QRVTypeCode::Face, neighbour, image);
      map = OnlyMapOn(maps.Get(), image);
      // The first face neighbour decides, even when it yields no map; later ones are not tried.
      break;
    }
    // An edge has no neighbour face: the faces it bounds stand for it.
    if (!map && cell->GetDimension() == 1 && body) {
      QRVListPtrQRVFace faces;
      QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingFaces(cell, faces);
      if (!faces.IsEmpty()) {
        QRVCell* image = nullptr;
        FindNewCell(journal, QRVTypeCode::Face, faces[1], image);
        map = OnlyMapOn(maps.Get(), image);
      }
    }
    transformations.Append(map);
  }
  return S_OK;
}

// Stricter than GetCellTransformations: a map is taken only when the cell bounds exactly one cell
// and that is a face. A border edge gets the map of its face, an edge shared by two faces gets
// null. Null cells also get a null entry, so both lists keep the same length. The references
// returned are the caller's to release.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetCellBoundingTransformations(
    QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& cells,
    QRVListPtrQRVIMapTransformation& transformations) const {
  transformations.RemoveAll();
  if (cells.IsEmpty()) return E_FAIL;
  const QRVIMapFactory_var maps = CreateMapFactory();
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell around;
    if (body && cell) tool.GetBoundingCell(cell, around);
    QRVIMapTransformation* map = nullptr;
    if (around.Size() == 1 && around[1]->GetDimension() == 2) {
      QRVCell* image = nullptr;
      FindNewCell(journal, QRVTypeCode::Face, around[1], image);
      map = OnlyMapOn(maps.Get(), image);
    }
    transformations.Append(map);
  }
  return S_OK;
}

// Cells and maps are paired by position, hence the check on their sizes. The references to the
// maps stay with the caller.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::MapBodyCells(QRVTopData& topData, QRVBody* body,
                                                            const QRVListPtrQRVCell& cells,
                                                            const QRVListPtrQRVIMapTransformation& maps,
                                                            QRVBody*& result) {
  result = nullptr;
  if (!body || cells.Size() != maps.Size()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVMapOperator> mapper = QRVCreateMapOperator(GetFactory(), &topData, body);
        if (!mapper) return E_FAIL;
        for (int i = 1; i <= cells.Size(); ++i) mapper->SetObjectTransformation(cells[i], maps[i]);
        // A failed run returns before the result is set, so it stays null and callers can test it
        // along with the status.
        if (mapper->Run() != 0) return mapper->GetDiagnostic();
        result = mapper->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

// Gives every edge of the body the same map: a body of four edges yields a list holding the map
// four times, without taking further references.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::MapBodyByTransformation(QRVTopData& topData, QRVBody* body,
                                                                       QRVIMapTransformation* map,
                                                                       QRVBody*& result) {
  result = nullptr;
  if (!body) return E_FAIL;
  const QRVListPtrQRVCell edges = body->GetAllCells(1);
  QRVListPtrQRVIMapTransformation maps;
  for (int i = 1; i <= edges.Size(); ++i) maps.Append(map);
  return MapBodyCells(topData, body, edges, maps, result);
}

// The restored split of a support carried onto its unfolded neutral fibre: projected on the support,
// mapped cell by cell by the maps of its faces, moved into place, and cut into the body to split.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::SplitByRestoredNeutral(
    QRVKBWJournalList* journal, QRVKBWJournalList* secondJournal, QRVBody* support, QRVBody* toSplit,
    QRVBody* toProject, const QRVMathTransformation& motion, double length, QRVBody*& result) {
  result = nullptr;
  // Having nothing to project, or a projection that fails or comes out empty just below, is not an
  // error: the result stays null with a success status, and the caller reads that as no split
  // made.
  if (!toProject) return S_OK;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The projection, the mapping and the final cut are reported to the first journal, the move to
  // the second. The second is also the one searched for the face images that carry the maps.
  QRVTopData first(configuration, journal), second(configuration, secondJournal);
  QRVBody* projected = nullptr;
  // The length is widened by ten resolutions to leave room for rounding: a length of 2 with a
  // resolution of 0.001 gives 2.01.
  HRESULT status = CreateProjection(toProject, support, length + 10 * GetResolution(), first, &projected);
  if (FAILED(status) || !projected) return S_OK;
  SetBodyName(projected, "Neutral Split Restore Support Body");
  const QRVListPtrQRVCell edges = projected->GetAllCells(1);
  QRVListPtrQRVIMapTransformation maps;
  GetCellTransformations(secondJournal, projected, edges, maps);
  QRVBody* mapped = nullptr;
  status = MapBodyCells(first, projected, edges, maps, mapped);
  // Released before the status is tested, so the references are given back on the failure path
  // too.
  ReleaseTransformations(maps);
  if (FAILED(status) || !mapped) return FAILED(status) ? status : E_FAIL;
  SetBodyName(mapped, "Unfold Split Restore Neutral Body");
  QRVBody* moved = nullptr;
  status = CreateMoveBody(mapped, motion, second, &moved);
  if (FAILED(status) || !moved) return FAILED(status) ? status : E_FAIL;
  return SplitSurf(toSplit, moved, {}, 0, QRVBodyFreezeOn, first, &result);
}
