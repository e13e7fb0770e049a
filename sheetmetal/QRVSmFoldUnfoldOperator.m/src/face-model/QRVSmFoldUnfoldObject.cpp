// The toolbox of the fold/unfold data objects: configuration levels, cells followed through journals,
// small measures and tests, and cells in replay streams.
#include <memory>

#include "QRVKBWDebug.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {
// Fallback tolerance for GetResolution when the object has no geometric factory. It is returned
// whatever resolution type was asked for.
constexpr double NoFactoryResolution = 0.0001;

// The first image (or origin) of the cell that has its cell type.
QRVCell* FirstOfType(const QRVListPtrQRVGeometry& objects, unsigned int type) {
  // The cast passes over null entries and geometry that is no cell, and the type code must match
  // exactly. When several images qualify, the order of the list decides which one is returned.
  for (QRVGeometry* object : objects)
    if (auto* cell = dynamic_cast<QRVCell*>(object); cell && cell->GetTypeCode() == type) return cell;
  return nullptr;
}

// Appends without clearing and without a duplicate test, so callers that want only these cells
// empty the list first.
void AllOfType(const QRVListPtrQRVGeometry& objects, unsigned int type, QRVListPtrQRVCell& cells) {
  for (QRVGeometry* object : objects)
    if (auto* cell = dynamic_cast<QRVCell*>(object); cell && cell->GetTypeCode() == type) cells.Append(cell);
}
}  // namespace

QRVSmFoldUnfoldObject::~QRVSmFoldUnfoldObject() = default;

QRVUnicodeString QRVSmFoldUnfoldObject::GetClassName() { return "QRVSmFoldUnfoldObject"; }

unsigned char QRVSmFoldUnfoldObject::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmBaseClass::IsATypeOf(name);
}

// A null configuration is written as a freshly made one rather than skipped, because ReadConfig
// reads a configuration unconditionally and carries no flag for a missing one.
void QRVSmFoldUnfoldObject::WriteConfig(QRVMathStream& stream,
                                        const QRVSoftwareConfiguration* configuration) {
  if (configuration) return configuration->Stream(stream);
  const QRVSoftwareConfiguration_var written = QRVMake<QRVSoftwareConfiguration>();
  written->Stream(stream);
}

QRVSoftwareConfiguration_var QRVSmFoldUnfoldObject::ReadConfig(QRVMathStream& stream) {
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  configuration->UnStream(stream);
  return configuration;
}

// The level is worked out by a temporary wrapper built around the current configuration on each
// call, so nothing is cached here.
short QRVSmFoldUnfoldObject::GetConfigLevel() const {
  return QRVZLPSoftwareConfiguration(GetConfig()).GetLevel();
}

// Asks the wrapper for the level counted from the R20 modification, where GetConfigLevel asks for
// the plain level. The two results are not interchangeable in a comparison.
short QRVSmFoldUnfoldObject::GetConfigLevelFromR20() const {
  return QRVZLPSoftwareConfiguration(GetConfig()).GetLevelFrom(QRVZLPSoftwareModificationR20());
}

// Without a factory the result is 0.0001, so the tests built on this value, such as IsParallel,
// still have a non-zero tolerance to compare with.
double QRVSmFoldUnfoldObject::GetResolution(QRVResolutionType type) const {
  const QRVGeoFactory* factory = GetGeoFactory();
  return factory ? factory->GetTolerance().GetResolution(type) : NoFactoryResolution;
}

// Reduces a cell to face, edge or vertex. A null cell and a cell of another type both come back as
// the general Cell code, so that code does not prove that a cell exists.
unsigned int QRVSmFoldUnfoldObject::GetCellType(const QRVCell* cell) {
  if (cell) {
    const unsigned int type = cell->GetTypeCode();
    if (type == QRVTypeCode::Face || type == QRVTypeCode::Edge || type == QRVTypeCode::Vertex) return type;
  }
  return QRVTypeCode::Cell;
}

// Filters by the reduced type, so asking for Cell gathers each non-null cell that is neither face,
// edge nor vertex. Matches are appended to what the list already holds.
HRESULT QRVSmFoldUnfoldObject::GetCellType(unsigned int type, const QRVListPtrQRVCell& geometries,
                                           QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : geometries)
    if (cell && GetCellType(cell) == type) cells.Append(cell);
  return S_OK;
}

// A null reference cell is not an error here: the list is left as it was and the result is S_OK.
HRESULT QRVSmFoldUnfoldObject::GetSameCellType(const QRVCell* cell, const QRVListPtrQRVCell& geometries,
                                               QRVListPtrQRVCell& cells) {
  if (!cell) return S_OK;
  return GetCellType(GetCellType(cell), geometries, cells);
}

// Follows one cell forward to its last image. The journal may give several images, for instance
// when a face was split, and only the first of the same type is kept; the overload that fills a
// list from a single cell returns them all.
HRESULT QRVSmFoldUnfoldObject::GetCurrentCell(QRVCell* cell, QRVKBWJournalList* journal,
                                              QRVCell*& current) const {
  // Set before the tests so that the cell stands for itself when there is no journal or no image
  // of its type. S_OK therefore does not mean that an image was found.
  current = cell;
  if (!cell || !journal) return S_OK;
  QRVListPtrQRVGeometry images;
  journal->FindLasts(cell, images);
  if (QRVCell* image = FirstOfType(images, GetCellType(cell))) current = image;
  return S_OK;
}

// Gives one result for each non-null input, in input order. Nulls are dropped, so positions can
// shift: {A, null, B} with A replaced by A1 gives {A1, B}. The output is emptied before the input
// is read, so the two must be different lists.
HRESULT QRVSmFoldUnfoldObject::GetCurrentCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                                               QRVListPtrQRVCell& current) const {
  current.RemoveAll();
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVCell* image = cell;
    GetCurrentCell(cell, journal, image);
    current.Append(image);
  }
  return S_OK;
}

// Unlike GetCurrentCell, this one does not fall back on the cell itself. S_OK with an empty list
// means that the journal holds no last image of the same type.
HRESULT QRVSmFoldUnfoldObject::GetCurrentCells(QRVCell* cell, QRVKBWJournalList* journal,
                                               QRVListPtrQRVCell& current) const {
  current.RemoveAll();
  if (!cell || !journal) return E_FAIL;
  QRVListPtrQRVGeometry images;
  journal->FindLasts(cell, images);
  AllOfType(images, GetCellType(cell), current);
  return S_OK;
}

// The backward counterpart of GetCurrentCell: it searches the origins instead of the images. A
// missing cell or journal is reported as E_FAIL here, although the output has already been set to
// the input cell.
HRESULT QRVSmFoldUnfoldObject::GetFirstCell(QRVCell* cell, QRVKBWJournalList* journal,
                                            QRVCell*& first) const {
  first = cell;
  if (!cell || !journal) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(cell, origins);
  if (QRVCell* origin = FirstOfType(origins, GetCellType(cell))) first = origin;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldObject::GetFirstCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                                             QRVListPtrQRVCell& first) const {
  first.RemoveAll();
  for (QRVCell* cell : cells) {
    if (!journal) {
      first.Append(cell);
      return E_FAIL;
    }
    // A null cell ends the whole walk and leaves in the list the origins found before it, whereas
    // GetCurrentCells skips nulls and goes on.
    if (!cell) return E_FAIL;
    QRVCell* origin = cell;
    GetFirstCell(cell, journal, origin);
    first.Append(origin);
  }
  return S_OK;
}

// Collects each origin of the cell's type, for a cell that was made from several. As in the
// matching GetCurrentCells, the list stays empty when none is found and the status is still S_OK.
HRESULT QRVSmFoldUnfoldObject::GetFirstCells(QRVCell* cell, QRVKBWJournalList* journal,
                                             QRVListPtrQRVCell& first) const {
  first.RemoveAll();
  if (!cell || !journal) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(cell, origins);
  AllOfType(origins, GetCellType(cell), first);
  return S_OK;
}

// Keeps two parallel lists in step: the value at a position belongs to the cell at that position,
// so both must have equal length on entry. A cell already present keeps its old value. Adding {B,
// C} with {5, 6} to {A, B} with {1, 2} gives {A, B, C} with {1, 2, 6}.
HRESULT QRVSmFoldUnfoldObject::AddList(QRVListPtrQRVCell& cells, QRVList<int>& values,
                                       const QRVListPtrQRVCell& addedCells, const QRVList<int>& addedValues) {
  // Checked before anything is appended, so a mismatch leaves both target lists unchanged.
  if (addedCells.Size() != addedValues.Size()) return E_FAIL;
  for (int i = 1; i <= addedCells.Size(); ++i) {
    if (cells.Contains(addedCells[i])) continue;
    cells.Append(addedCells[i]);
    values.Append(addedValues[i]);
  }
  return S_OK;
}

namespace {
// Takes the edges among the item's resulting objects and skips those already in the list, so one
// edge reported by several items is kept once.
void AppendLastEdges(const QRVKBWJournalItem& item, QRVListPtrQRVCell& edges) {
  for (QRVGeometry* object : item.GetLastObjs())
    if (auto* edge = dynamic_cast<QRVEdge*>(object); edge && !edges.Contains(edge)) edges.Append(edge);
}

bool HoldsFace(const QRVListPtrQRVGeometry& objects) {
  for (QRVGeometry* object : objects)
    if (dynamic_cast<QRVFace*>(object)) return true;
  return false;
}

// Walks the journal depth first and sorts created edges by the parent cell they came from. The
// status is that of the last entry visited, not a summary: an empty nested list at the end gives
// E_FAIL even when edges were gathered earlier.
HRESULT WalkCreatedEdges(QRVKBWJournalList* list, QRVCell* cellA, QRVCell* cellB, QRVListPtrQRVCell& edgesA,
                         QRVListPtrQRVCell& edgesB) {
  HRESULT status = E_FAIL;
  for (QRVKBWJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      // Each nested list fills its own pair of lists, which are then appended as a block. The
      // duplicate test in AppendLastEdges thus works within one level and not across levels.
      QRVListPtrQRVCell nestedA, nestedB;
      status = nested->GetEntryCount() ? WalkCreatedEdges(nested, cellA, cellB, nestedA, nestedB) : E_FAIL;
      edgesA.Append(nestedA);
      edgesB.Append(nestedB);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    status = S_OK;
    if (!item) continue;
    const QRVListPtrQRVGeometry& first = item->GetFirstObjs();
    if (item->GetType() == QRVKBWJournal::Creation) {
      // An edge counts for a cell only if the other cell is not among its origins too. Something
      // created from both A and B, such as their intersection, goes to neither list.
      const bool holdsA = first.Contains(cellA), holdsB = first.Contains(cellB);
      if (holdsA && !holdsB) AppendLastEdges(*item, edgesA);
      if (holdsB && !holdsA) AppendLastEdges(*item, edgesB);
    } else if (item->GetType() == QRVKBWJournal::Deletion && HoldsFace(first)) {
      // The walk also changes the journal: a deletion item whose origins include a face is made
      // inactive. Callers of GetCreatedEdges should expect this side effect.
      item->SetActiveMode(0);
    }
  }
  return status;
}
}  // namespace

HRESULT QRVSmFoldUnfoldObject::AddLastEdges(const QRVKBWJournalItem* item, QRVListPtrQRVCell& edges) {
  if (!item) return E_FAIL;
  AppendLastEdges(*item, edges);
  return S_OK;
}

// Both lists are emptied before the journal is checked, so a failure does not leave old edges
// behind. The journal must be a non-empty list; a single item on its own gives E_FAIL.
HRESULT QRVSmFoldUnfoldObject::GetCreatedEdges(QRVKBWJournal* journal, QRVCell* cellA, QRVCell* cellB,
                                               QRVListPtrQRVCell& edgesA, QRVListPtrQRVCell& edgesB) const {
  edgesA.RemoveAll();
  edgesB.RemoveAll();
  QRVKBWJournalList* list = journal ? journal->CastToReportList() : nullptr;
  if (!list || !list->GetEntryCount()) return E_FAIL;
  return WalkCreatedEdges(list, cellA, cellB, edgesA, edgesB);
}

HRESULT QRVSmFoldUnfoldObject::GetCreatedEdges(QRVKBWJournal* journal, QRVBody* body, QRVCell* cellA,
                                               QRVCell* cellB, QRVListPtrQRVCell& edgesA,
                                               QRVListPtrQRVCell& edgesB) const {
  const HRESULT status = GetCreatedEdges(journal, cellA, cellB, edgesA, edgesB);
  // The journal can name edges that are not in the given body, so these and nulls are removed
  // afterwards. The filter does not touch the status, which can be S_OK with both lists empty. A
  // null body means no filtering.
  if (body) {
    std::erase_if(edgesA.Std(), [body](QRVCell* edge) { return !edge || !body->Contains(edge); });
    std::erase_if(edgesB.Std(), [body](QRVCell* edge) { return !edge || !body->Contains(edge); });
  }
  return status;
}

double QRVSmFoldUnfoldObject::GetArea(QRVFace* face) const {
  if (!face) return 0;
  // Declared before the mass operator, which receives its address, so that it is destroyed after
  // it.
  QRVTopData topData(GetConfig(), nullptr);
  std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVDynCreateMassProperties3D(face->GetFactory(), &topData, face));
  if (!mass) return 0;
  // The operator computes in Run, so the area is read only afterwards. An area of 0 is also the
  // answer for a null face or an operator that could not be created.
  mass->Run();
  return mass->GetArea();
}

// The plain mean of one point per edge, not a centre of area. Each edge weighs the same whatever
// its length, so cutting an edge in two moves the result. Edge points (1,0,0) and (3,0,0) give
// (2,0,0).
HRESULT QRVSmFoldUnfoldObject::GetFaceBarycenter(QRVCell* cell, QRVMathPoint& point) const {
  point = QRVMathPoint();
  if (!cell) return E_FAIL;
  const QRVListPtrQRVCell edges = cell->GetAllCells(1);
  if (edges.IsEmpty()) return E_FAIL;
  QRVMathVector sum;
  for (QRVCell* edge : edges) sum += edge->GetOwnPoint() - QRVMathPoint();
  point = QRVMathPoint() + sum / edges.Size();
  return S_OK;
}

// A single candidate is returned without being measured. Otherwise squared distances between the
// barycentres are compared, which gives the same order as real distances, and on a tie the earlier
// candidate stays.
QRVCell* QRVSmFoldUnfoldObject::GetCloserFace(QRVCell* face, const QRVListPtrQRVCell& faces) const {
  if (faces.IsEmpty()) return nullptr;
  if (faces.Size() == 1) return faces[1];
  QRVMathPoint centre;
  GetFaceBarycenter(face, centre);
  QRVCell* closest = nullptr;
  double best = 0;
  for (QRVCell* candidate : faces) {
    if (!candidate) continue;
    QRVMathPoint point;
    GetFaceBarycenter(candidate, point);
    const double distance = centre.SquareDistanceTo(point);
    // The test on closest admits the first candidate, since best starts at 0 and no distance could
    // be below that.
    if (!closest || distance < best) closest = candidate, best = distance;
  }
  return closest;
}

// Finds which end of the edge the vertex bounds by comparing pointers, not positions. On a closed
// edge whose two ends share one vertex, the start point is returned.
HRESULT QRVSmFoldUnfoldObject::GetEdgePoint(QRVEdge* edge, QRVVertex* vertex, QRVMathPoint& point) const {
  point = QRVMathPoint();
  if (!edge || !vertex) return E_FAIL;
  if (edge->GetVertex(QRVEdge::Start) == vertex) {
    point = edge->GetPointAt(QRVEdge::Start);
    return S_OK;
  }
  if (edge->GetVertex(QRVEdge::End) == vertex) {
    point = edge->GetPointAt(QRVEdge::End);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldObject::GetEdgeTangentes(QRVEdge* edge, short orientation, QRVMathPoint& p1,
                                                QRVMathVector& d1, QRVMathPoint& p2,
                                                QRVMathVector& d2) const {
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  if (orientation != 1 && orientation != -1) return E_FAIL;
  QRVCrvParam low, high;
  edge->GetParamRange(low, high);
  const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetOwnPoint();
  const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetOwnPoint();
  const QRVMathVector startTangent = edge->GetTangent(low), endTangent = edge->GetTangent(high);
  // Orientation -1 describes the same edge walked backwards: the ends are exchanged and both
  // tangents negated, so they still point along the walk. A straight edge from (0,0,0) to (10,0,0)
  // then gives p1 = (10,0,0) with d1 = (-1,0,0) and p2 = (0,0,0).
  if (orientation == 1) {
    p1 = start, d1 = startTangent, p2 = end, d2 = endTangent;
  } else {
    p1 = end, d1 = -endTangent, p2 = start, d2 = -startTangent;
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldObject::GetEdgeTangentes(QRVEdge* edge, QRVMathPoint& p1, QRVMathVector& d1,
                                                QRVMathPoint& p2, QRVMathVector& d2) const {
  return GetEdgeTangentes(edge, 1, p1, d1, p2, d2);
}

HRESULT QRVSmFoldUnfoldObject::GetWirePointExtremities(QRVBody* wire, QRVMathPoint& p1,
                                                       QRVMathPoint& p2) const {
  if (!wire) return E_FAIL;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* edges = dynamic_cast<QRVWire*>(domain);
    // Domains that are no wire, or are empty, are passed over. The first wire with cells decides
    // alone: if it lacks an end vertex, the call fails without trying the next one.
    if (!edges || !edges->GetCellCount()) continue;
    QRVVertex *first = nullptr, *last = nullptr;
    edges->GetExtremities(first, last);
    if (!first || !last) return E_FAIL;
    p1 = first->GetOwnPoint();
    p2 = last->GetOwnPoint();
    return S_OK;
  }
  return E_FAIL;
}

// Both vectors must be unit length. Then 1 - dot * dot is the squared sine of the angle between
// them, hence the squared tolerance. Opposite vectors count as parallel. With a tolerance of
// 0.0001, an angle of 0.001 radian gives about 1e-6 against 1e-8 and is refused.
unsigned char QRVSmFoldUnfoldObject::IsParallel(const QRVMathVector& u, const QRVMathVector& v) const {
  const double epsilon = GetResolution(0), dot = u * v;
  return 1 - dot * dot < epsilon * epsilon;
}

// Adds the condition that both vectors point the same way, which IsParallel alone does not check.
unsigned char QRVSmFoldUnfoldObject::IsDirParallel(const QRVMathVector& u, const QRVMathVector& v) const {
  return u * v > GetResolution(0) && IsParallel(u, v);
}

unsigned char QRVSmFoldUnfoldObject::IsLine(const QRVMathPoint& p1, const QRVMathVector& d1,
                                            const QRVMathPoint& p2, const QRVMathVector& d2) const {
  QRVMathVector along = p2 - p1;
  // The direction must be unit length for the parallel test, and two points that coincide give
  // none, so they are not taken as a line.
  if (FAILED(along.Normalize())) return 0;
  // Order matters: p2 must lie ahead of p1 in the sense of d1, so exchanging the two points turns
  // the answer to 0.
  return IsDirParallel(d1, d2) && IsDirParallel(d1, along);
}

void QRVSmFoldUnfoldObject::ColorCells(const QRVListPtrQRVCell& cells, int r, int g, int b) {
  for (QRVCell* cell : cells)
    if (cell) QRVKBWDebug::PutColor(cell, r, g, b);
}

// Writes the count, then one tag per cell. A null cell is written as tag 0 and not left out, so
// the count and the positions still agree on reading.
void QRVSmFoldUnfoldObject::StreamCells(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()));
  for (const QRVCell* cell : cells) stream.WriteULong(GetGeometryTag(cell));
}

void QRVSmFoldUnfoldObject::UnStreamCells(QRVKBWStream& stream, QRVGeoFactory* factory,
                                          QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < count; ++i) {
    QRVGeometry* object = UnStreamGeometry(stream, factory);
    auto* cell = dynamic_cast<QRVCell*>(object);
    // Only a tag that finds an object of the wrong kind is refused. A tag that finds nothing is
    // appended as null to keep its position, so users of the list must allow for null entries.
    if (object && !cell) stream.Refuse("a cell tag that names no cell");
    cells.Append(cell);
  }
}

void QRVSmFoldUnfoldObject::StreamGeometry(QRVKBWStream& stream, const QRVGeometry* object) {
  stream.WriteULong(GetGeometryTag(object));
}

QRVGeometry* QRVSmFoldUnfoldObject::UnStreamGeometry(QRVKBWStream& stream, QRVGeoFactory* factory) {
  std::uint32_t tag = 0;
  // The tag is read even without a factory, so the stream moves on by the same amount whether or
  // not the object can be looked up.
  stream.ReadULong(tag);
  return factory && tag ? factory->FindObjectFromTag(tag) : nullptr;
}

// Tag 0 is kept for no object, and UnStreamGeometry turns it back into null without searching the
// factory.
unsigned int QRVSmFoldUnfoldObject::GetGeometryTag(const QRVGeometry* object) {
  return object ? object->GetPersistentTag() : 0;
}
