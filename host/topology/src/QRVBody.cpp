/*
 * Keeps a body's list of domains and answers questions about the cells they reach. Cell queries go
 * through Index(), which walks the body again when IndexIsCurrent() finds the cached walk out of
 * date, so a reference to the index must not be held across an edit. The Create methods make
 * objects in the factory without attaching them; AddDomain and RemoveDomain change the list, drop
 * the index and call Touch. Completed(1) freezes the body with the domains and cells it reaches,
 * after which the index can outlive edits of unfrozen objects.
 */
#include "QRVBody.h"

#include <unordered_set>

#include "QRVBodyIndex.h"
#include "QRVBoundingDomains.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

QRVBody::QRVBody(QRVGeoFactory& factory) : QRVGeometry(factory) {}

QRVBody::~QRVBody() = default;

namespace {
// Whether the body, its domains and every cell of the index, with the domains that bound them, are frozen.
bool AllFrozen(const QRVBody& body, const QRVBodyIndex& index) {
  if (!body.IsFrozen()) return false;
  for (QRVDomain* domain : body.GetDomains())
    if (!domain || !domain->IsFrozen()) return false;
  for (QRVCell* cell : index.Cells()) {
    if (!cell->IsFrozen()) return false;
    bool frozen = true;
    QRVForEachBoundingDomain(*cell, [&](QRVDomain* boundary) { frozen = frozen && boundary->IsFrozen(); });
    if (!frozen) return false;
  }
  return true;
}
}  // namespace

// The index is rebuilt after any edit of a cell or domain that an index has seen; that of a body frozen
// whole, only after an edit of a frozen object, since none of its own can change otherwise.
bool QRVBody::IndexIsCurrent() const {
  if (!_index) return false;
  const QRVGeoFactory* factory = GetFactory();
  // With no factory there is no epoch to compare, so the index counts as current only if it was
  // stored with epoch 0, as Index() does for a body without a factory.
  if (!factory) return _indexEpoch == 0;
  // Say the index was built at edit epoch 40 and frozen epoch 3. An edit of an unfrozen object
  // that moves only the first to 41 leaves a wholly frozen body's index valid here, while another
  // body's fails the comparison below.
  if (_index->frozen && IsFrozen() && _index->frozenEpoch == factory->State().frozenEditEpoch) return true;
  return _indexEpoch == factory->GetEditEpoch();
}

const QRVBodyIndex& QRVBody::Index() const {
  if (!IndexIsCurrent()) {
    // Dropped before the new walk, so a constructor that throws leaves no index rather than a
    // stale one.
    _index.reset();
    _index = std::make_unique<QRVBodyIndex>(*this);
    const QRVGeoFactory* factory = GetFactory();
    _indexEpoch = factory ? factory->GetEditEpoch() : 0;
    _index->frozen = factory && AllFrozen(*this, *_index);
    _index->frozenEpoch = factory ? factory->State().frozenEditEpoch : 0;
  }
  return *_index;
}

QRVList<QRVCell*> QRVBody::GetAllCells(int dimension) const {
  const QRVBodyIndex& index = Index();
  // A negative dimension means every cell, in the order of the walk; one above 3 gives an empty
  // list, as the index sorts cells by dimensions 0 to 3 only.
  if (dimension < 0)
    return QRVList<QRVCell*>(std::vector<QRVCell*>(index.Cells().begin(), index.Cells().end()));
  if (dimension > 3) return {};
  const std::span<const QRVBodyIndex::Position> positions = index.OfDimension(dimension);
  QRVList<QRVCell*> cells(static_cast<int>(positions.size()));
  for (const QRVBodyIndex::Position at : positions) cells.Append(index.CellAt(at));
  return cells;
}

int QRVBody::GetCellCount(int dimension) const {
  const QRVBodyIndex& index = Index();
  if (dimension < 0) return static_cast<int>(index.Size());
  return dimension > 3 ? 0 : static_cast<int>(index.OfDimension(dimension).size());
}

void QRVBody::GetBoundingBox(QRVMathBox& box) const {
  for (QRVDomain* domain : _domains) domain->GetBoundingBox(box);
}

QRVMathBox QRVBody::GetBoundingBox() const {
  QRVMathBox box;
  GetBoundingBox(box);
  return box;
}

// An empty body gives -1 and counts as homogeneous. Domains of dimensions 3 and 2 give 3, with the
// flag at 0.
int QRVBody::GetHighestDimension(int* homogeneous) const {
  int highest = -1;
  for (QRVDomain* domain : _domains) highest = std::max(highest, domain->GetDimension());
  if (homogeneous) {
    *homogeneous = 1;
    for (QRVDomain* domain : _domains)
      if (domain->GetDimension() != highest) *homogeneous = 0;
  }
  return highest;
}

int QRVBody::Contains(const QRVCell* cell) const { return Index().Contains(cell); }

// Answers 2 when each vertex and edge has a carrier in the other body, and 0 at the first without
// one. Faces and volumes are not asked.
int QRVBody::IsLyingOn(const QRVBody* other) const {
  if (!other) return 0;
  const QRVBodyIndex& index = Index();
  for (int dimension = 0; dimension <= 1; ++dimension)
    for (const QRVBodyIndex::Position at : index.OfDimension(dimension))
      if (index.CellAt(at)->GetCarriers(other).IsEmpty()) return 0;
  return 2;
}

QRVVertex* QRVBody::CreateVertex(const QRVMathPoint& point) {
  return CreateVertex(*GetFactory()->CreateMacroPoint(point));
}

QRVVertex* QRVBody::CreateVertex(QRVMacroPoint& point) { return GetFactory()->Make<QRVVertex>(point); }

QRVEdge* QRVBody::CreateEdge() { return GetFactory()->Make<QRVEdge>(); }

QRVFace* QRVBody::CreateFace() { return GetFactory()->Make<QRVFace>(); }

QRVVolume* QRVBody::CreateVolume() { return GetFactory()->Make<QRVVolume>(); }

// Dimension 1 makes a wire; a loop comes only from CreateLoop. The other two arguments are
// ignored.
QRVDomain* QRVBody::CreateDomain(int dimension, int, int) {
  switch (dimension) {
    case 0:
      return GetFactory()->Make<QRVVertexDomain>();
    case 1:
      return CreateWire();
    case 2:
      return CreateShell();
    case 3:
      return CreateLump();
    default:
      return nullptr;
  }
}

QRVWire* QRVBody::CreateWire() { return GetFactory()->Make<QRVWire>(); }

QRVLoop* QRVBody::CreateLoop() { return GetFactory()->Make<QRVLoop>(); }

QRVShell* QRVBody::CreateShell() { return GetFactory()->Make<QRVShell>(); }

QRVLump* QRVBody::CreateLump() { return GetFactory()->Make<QRVLump>(); }

void QRVBody::AddDomain(QRVDomain& domain, int) {
  _domains.Append(&domain);
  _index.reset();
  Touch();
}

HRESULT QRVBody::RemoveDomain(QRVDomain& domain) {
  // A domain that is not in the list leaves the index and the edit state as they were.
  if (!_domains.RemoveValue(&domain)) return E_FAIL;
  _index.reset();
  Touch();
  return S_OK;
}

// Mode 1 freezes the body and its cells; 0 and 8 only mark it completed.
void QRVBody::Completed(int mode) {
  _completed = true;
  if (mode != 1) return;
  Freeze();
  for (QRVDomain* domain : _domains)
    if (domain) domain->Freeze();
  // Most bodies are completed and never asked about again, so freezing them builds no index.
  const auto freeze = [](QRVCell& cell) {
    cell.Freeze();
    QRVForEachBoundingDomain(cell, [](QRVDomain* boundary) { boundary->Freeze(); });
  };
  // A current index lists each cell once. Otherwise Reach walks the body and may hand out a shared
  // edge or vertex repeatedly, so freezing must bear repetition.
  if (IndexIsCurrent()) {
    for (QRVCell* cell : _index->Cells()) freeze(*cell);
    _index->frozen = GetFactory() != nullptr;
    _index->frozenEpoch = GetFactory() ? GetFactory()->State().frozenEditEpoch : 0;
    return;
  }
  _index.reset();
  QRVBodyIndex::Reach(*this, freeze);
}

void QRVBody::ClearDuplicationMarks() {
  // Only marks that name this body are cleared; those set for another body stay.
  for (QRVCell* cell : Index().Cells())
    if (cell->HasDuplicationMark(this)) cell->SetDuplicationMark(nullptr);
}

QRVList<QRVKBWAttribute*> QRVBody::GetAttributes(const QRVKBWAttrId* id) const {
  QRVList<QRVKBWAttribute*> attributes = QRVGeometry::GetAttributes(id);
  // Seeded with the body's own attributes, which come first, so that one shared by several cells
  // is listed once.
  std::unordered_set<const QRVKBWAttribute*> listed(attributes.begin(), attributes.end());
  for (QRVCell* cell : Index().Cells())
    for (QRVKBWAttribute* attribute : cell->GetAttributes(id))
      if (listed.insert(attribute).second) attributes.Append(attribute);
  return attributes;
}

void QRVBody::ForEachReference(const Visitor& visit) const {
  for (QRVDomain* domain : _domains) visit(domain);
}

void QRVBody::DropDeadReferences() {}

void QRVBody::Empty() {
  QRVGeometry::Empty();
  _domains.RemoveAll();
  // The index holds plain pointers to cells and domains, so it goes with the list.
  _index.reset();
}
