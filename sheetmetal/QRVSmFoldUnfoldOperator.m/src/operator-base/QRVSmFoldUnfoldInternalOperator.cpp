/*
 * Holds the inputs and side results of a fold or unfold run, and writes, reads back and dumps
 * them. A run first drops the earlier bodies, cutting edges and journals, then hands over to
 * Compute; the setters can then record new ones. Cells and transformations are two parallel lists,
 * paired by position, and the lookup, the replay record and the dump all rely on that pairing.
 * Replay mode decides whether the destructor also frees the param faces and transformations.
 */
#include "QRVSmFoldUnfoldInternalOperator.h"

#include <ostream>

#include "QRVSmMessage.h"

namespace {
// Emptying the list after the deletes leaves no dangling pointers in the caller's list.
void DeleteParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) {
  for (QRVSmFoldUnfoldParamFace* face : faces) delete face;
  faces.RemoveAll();
}
}  // namespace

// The lists start empty here; ReadInputValues fills them from the record.
QRVSmFoldUnfoldInternalOperator::QRVSmFoldUnfoldInternalOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCXFoldUnfoldBaseOperator(factory, topData) {}

// The lists are copied but not the objects they point to, so faces, cells and transformations must
// outlive their use here.
QRVSmFoldUnfoldInternalOperator::QRVSmFoldUnfoldInternalOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const double& thickness, QRVBody* masterVolumeBody,
    const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces, const QRVListPtrQRVCell& cells,
    const QRVListPtrQRVIMapTransformation& transformations)
    : QRVSmCXFoldUnfoldBaseOperator(factory, topData, thickness, masterVolumeBody),
      _paramFaces(paramFaces),
      _cells(cells),
      _transformations(transformations) {}

// What a replay read is the operator's: its param faces and one reference to each transformation.
QRVSmFoldUnfoldInternalOperator::~QRVSmFoldUnfoldInternalOperator() {
  // Bodies are only forgotten, not deleted.
  _removeSkinBody = _removeBodyShape = nullptr;
  DeleteCuttingEdgesList(_removeCuttingEdges);
  delete _removeFaceJournal;
  _removeFaceJournal = nullptr;
  if (IsReplayMode()) {
    DeleteParamFaces(_paramFaces);
    ReleaseTransformations(_transformations);
  }
  // Outside replay mode this drops the pointers alone and leaves the caller's objects alive.
  _paramFaces.RemoveAll();
  _cells.RemoveAll();
  _transformations.RemoveAll();
  _keepCells.RemoveAll(), _disconnectCells.RemoveAll(), _removedCells.RemoveAll();
  _createFaceBody = nullptr;
  delete _createFaceJournal;
  _createFaceJournal = nullptr;
}

// Each journal pointer is nulled after its delete because the setters and the destructor delete
// whatever it holds.
void QRVSmFoldUnfoldInternalOperator::ClearResults() {
  _removeSkinBody = _removeBodyShape = nullptr;
  DeleteCuttingEdgesList(_removeCuttingEdges);
  delete _removeFaceJournal;
  _removeFaceJournal = nullptr;
  delete _createFaceJournal;
  _createFaceJournal = nullptr;
  _createFaceBody = nullptr;
}

int QRVSmFoldUnfoldInternalOperator::RunInternal() {
  // Must come before Compute, since clearing afterwards would throw away what the run has just
  // recorded.
  ClearResults();
  return Compute();
}

void QRVSmFoldUnfoldInternalOperator::SetParamFaces(const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) {
  _paramFaces = paramFaces;
}

// Entry i of the transformations belongs to entry i of the cells. Sizes are not checked here; the
// methods that use the pairs check them.
void QRVSmFoldUnfoldInternalOperator::SetCellsAndTransformations(
    const QRVListPtrQRVCell& cells, const QRVListPtrQRVIMapTransformation& transformations) {
  _cells = cells;
  _transformations = transformations;
}

// No reference is added to the transformations handed out, so the caller has none to release.
void QRVSmFoldUnfoldInternalOperator::GetCellsAndTransformations(
    QRVListPtrQRVCell& cells, QRVListPtrQRVIMapTransformation& transformations) const {
  cells = _cells;
  transformations = _transformations;
}

void QRVSmFoldUnfoldInternalOperator::SetKeepAndDisconnectCells(const QRVListPtrQRVCell& keep,
                                                                const QRVListPtrQRVCell& disconnect) {
  _keepCells = keep;
  _disconnectCells = disconnect;
}

void QRVSmFoldUnfoldInternalOperator::GetKeepAndDisconnectCells(QRVListPtrQRVCell& keep,
                                                                QRVListPtrQRVCell& disconnect) const {
  keep = _keepCells;
  disconnect = _disconnectCells;
}

void QRVSmFoldUnfoldInternalOperator::SetRemovedCells(const QRVListPtrQRVCell& cells) {
  _removedCells = cells;
}

void QRVSmFoldUnfoldInternalOperator::GetRemovedCells(QRVListPtrQRVCell& cells) const {
  cells = _removedCells;
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetRemoveSkinBody(QRVBody* body) {
  _removeSkinBody = body;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetRemoveBodyShape(QRVBody* body) {
  _removeBodyShape = body;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldInternalOperator::AddRemoveCuttingEdge(const QRVSmCuttingEdge* edge) {
  if (!edge) return E_FAIL;
  _removeCuttingEdges.Append(edge->Duplicate());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetRemoveCuttingEdges(const QRVListPtrQRVSmCuttingEdge& edges) {
  if (&edges != &_removeCuttingEdges) {
    // A held edge that is also in the new list must survive. With A and B held and B and C given,
    // A is deleted, and B and C are held afterwards.
    for (QRVSmCuttingEdge* held : _removeCuttingEdges)
      if (!edges.Contains(held)) delete held;
    _removeCuttingEdges = edges;
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldInternalOperator::GetRemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const {
  for (const QRVSmCuttingEdge* edge : _removeCuttingEdges)
    if (edge) edges.Append(edge->Duplicate());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetRemoveFaceJournal(const QRVKBWJournalList* journal) {
  // Copied before the delete, because the given journal may be the very one held.
  QRVKBWJournalList* copy = DuplicateJournal(journal);
  delete _removeFaceJournal;
  _removeFaceJournal = copy;
  return S_OK;
}

QRVKBWJournalList* QRVSmFoldUnfoldInternalOperator::GetRemoveFaceJournal() const {
  return DuplicateJournal(_removeFaceJournal);
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetCreateFaceJournal(const QRVKBWJournalList* journal) {
  // Same order as for the remove journal: copy first, then delete.
  QRVKBWJournalList* copy = DuplicateJournal(journal);
  delete _createFaceJournal;
  _createFaceJournal = copy;
  return S_OK;
}

QRVKBWJournalList* QRVSmFoldUnfoldInternalOperator::GetCreateFaceJournal() const {
  return DuplicateJournal(_createFaceJournal);
}

HRESULT QRVSmFoldUnfoldInternalOperator::SetCreateFaceBody(QRVBody* body) {
  _createFaceBody = body;
  return S_OK;
}

QRVIMapTransformation* QRVSmFoldUnfoldInternalOperator::GetCellTransformation(QRVCell* cell) const {
  if (!cell) return nullptr;
  // Positions count from 1, and 0 means not found. With cells A, B and transformations T, null, A
  // gives T; B has an empty entry, so its linked face is tried, and if that is A the result is
  // again T.
  const int i = _cells.Locate(cell);
  if (i && i <= _transformations.Size() && _transformations[i]) return _transformations[i];
  const int k = _cells.Locate(GetFavoriteLinkedFace(cell));
  // The size test covers lists of unequal length; the entry found may itself be null.
  return k && k <= _transformations.Size() ? _transformations[k] : nullptr;
}

// Stops at the first face that matches; an empty list gives 0.
unsigned char QRVSmFoldUnfoldInternalOperator::HasFoldUnfoldMode(std::uint16_t mode) const {
  for (const QRVSmFoldUnfoldParamFace* face : _paramFaces)
    if (face && face->IsFoldUnfoldMode(mode)) return 1;
  return 0;
}

// The objects that carry the transformations and the reference flat bodies of the param faces, each once,
// named "RefFlatBody." and their number, then the base's inputs.
void QRVSmFoldUnfoldInternalOperator::RequireDefinitionOfInputAndOutputObjects() {
  // Same condition as in WriteInputValues, which writes the identifiers of these maps only when
  // they are stored.
  if (IsStoreTransformations())
    for (QRVIMapTransformation* map : _transformations)
      if (map) AddInputObject(map->GetGeometricObject(), Referred);
  QRVListPtrQRVBody declared;
  for (const QRVSmFoldUnfoldParamFace* face : _paramFaces) {
    QRVBody* flat = face ? face->GetRefFlatBody() : nullptr;
    if (!flat || declared.Contains(flat)) continue;
    AddInputObject(flat, Referred);
    // Appended before naming, so numbers start at 1. Param faces with flat bodies F, F, G declare
    // F as "RefFlatBody.1" and G as "RefFlatBody.2".
    declared.Append(flat);
    SetBodyName(flat, "RefFlatBody." + std::to_string(declared.Size()));
  }
  QRVSmCXFoldUnfoldBaseOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The base's values, the param faces, then the cells with the identifier of each one's transformation;
// cells and transformations that do not pair are written as no cells.
void QRVSmFoldUnfoldInternalOperator::WriteInputValues(QRVKBWStream& stream) {
  // The order of writing here is the order in which ReadInputValues reads; change both together.
  QRVSmCXFoldUnfoldBaseOperator::WriteInputValues(stream);
  // Null faces are left out before counting, as the reader expects exactly as many records as the
  // count says.
  QRVListPtrQRVSmFoldUnfoldParamFace faces;
  for (QRVSmFoldUnfoldParamFace* face : _paramFaces)
    if (face) faces.Append(face);
  stream.WriteULong(static_cast<std::uint32_t>(faces.Size()));
  for (const QRVSmFoldUnfoldParamFace* face : faces) face->Stream(stream);
  if (_cells.Size() != _transformations.Size()) {
    // This zero takes the place of the cell list, and no identifiers follow it.
    stream.WriteULong(0);
    return;
  }
  Stream(stream, _cells);
  for (int i = 1; i <= _cells.Size(); ++i) {
    const QRVIMapTransformation* map = _transformations[i];
    // Identifier 0 stands for no transformation and is read back as an empty entry.
    stream.WriteULong(IsStoreTransformations() && map ? static_cast<std::uint32_t>(map->GetMapId()) : 0);
  }
}

void QRVSmFoldUnfoldInternalOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCXFoldUnfoldBaseOperator::ReadInputValues(stream, version);
  // Without a factory the faces cannot be rebuilt, so nothing after the base's values is read.
  if (!GetFactory()) return;
  // Each record holds at least its face's tag.
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  for (std::uint32_t k = 0; k < count; ++k) {
    auto* face = new QRVSmFoldUnfoldParamFace();
    // Listed before it is read, so that if reading throws, the destructor can still delete it in
    // replay mode.
    _paramFaces.Append(face);
    face->UnStream(stream, GetFactory(), GetSoftwareConfiguration(), version);
  }
  UnStream(stream, _cells);
  // References held from before are given back before the list is refilled.
  ReleaseTransformations(_transformations);
  _transformations.RemoveAll();
  for (QRVCell* cell : _cells) {
    std::uint32_t identifier = 0;
    stream.ReadULong(identifier);
    // An empty entry is appended too, to keep positions in step with the cells. Identifiers 7, 0,
    // 9 give three entries, the middle one null.
    _transformations.Append(identifier ? GetTransformationOnFace(cell, identifier) : nullptr);
  }
}

void QRVSmFoldUnfoldInternalOperator::Dump(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::Dump(output);
  // The number counts null entries as well, though these print nothing below.
  output << "Numbers of ParamFaces" << " : " << _paramFaces.Size() << std::endl;
  for (const QRVSmFoldUnfoldParamFace* face : _paramFaces)
    if (face) face->KBWDump(output);
  // The table reads both lists with one index, so it is left out when their sizes differ.
  if (_cells.Size() != _transformations.Size()) return;
  output << "Faces     Transformations " << std::endl;
  for (int i = 1; i <= _cells.Size(); ++i) {
    if (_cells[i])
      output << _cells[i]->GetPersistentTag() << " ";
    else
      output << "            ";
    if (_transformations[i]) output << _transformations[i]->GetMapId();
    output << std::endl;
  }
}

void QRVSmFoldUnfoldInternalOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::DumpOutput(output);
  QRVSmMessage message(0, 1);
  message.AddString(QRVSmMessage::DumpCellsList(_keepCells, "Intersect Keep cells ", 0).View());
  message.AddString(QRVSmMessage::DumpCellsList(_disconnectCells, "Disconnect cells ", 0).View());
  message.AddKBWObject(_removeBodyShape, "Remove Body Shape");
  message.AddKBWObject(_removeSkinBody, "Remove Skin Body");
  output << message.GetMessage() << std::endl;
  output << "Remove Cutting Edges" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _removeCuttingEdges);
  // The host's journals have no dump of their own: a journal shows its number of entries.
  output << "Remove Face Journal" << std::endl;
  // "Null" tells an absent journal from one that is present with 0 entries.
  if (_removeFaceJournal)
    output << _removeFaceJournal->GetEntryCount() << " entries" << std::endl;
  else
    output << "Null" << std::endl;
  output << "Create Face Journal" << std::endl;
  if (_createFaceJournal)
    output << _createFaceJournal->GetEntryCount() << " entries" << std::endl;
  else
    output << "Null" << std::endl;
  // A new message, since the first one has already been printed and would repeat its content.
  QRVSmMessage created(0, 1);
  created.AddKBWObject(_createFaceBody, "Create Face Body Shape");
  output << created.GetMessage() << std::endl;
}
