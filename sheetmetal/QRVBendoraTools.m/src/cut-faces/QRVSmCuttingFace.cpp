// The cut-face operator base: its construction, the state its variants fill, its replay record and its
// dumps.
#include "QRVSmCuttingFace.h"

#include <memory>
#include <string>

#include "QRVKBWOutput.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVSmVertexRecords.h"

namespace {

QRVSmCachedEnvSwitch assembleShape("SmCuttingShapeAssemble");
// Also read by the vertex check of the flat joints with wire.
QRVSmCachedEnvSwitch flatJointWire("SMFLATJOINTWIRE");

// The empty entry of the record's list of vertices lying inside.
constexpr std::int16_t emptyEntry = 0;

// An empty record of the kind the code names; a code outside 0 to 4 fails the load, since the record's
// length depends on its kind and nothing after it could be read.
std::unique_ptr<QRVSmVertexLyingOnInside> MakeVertexRecord(QRVKBWStream& stream, std::int16_t code) {
  if (std::unique_ptr<QRVSmVertexLyingOnInside> vertex =
          QRVSmVertexRecords::Blank(QRVSmVertexLyingOnInside::GetType(code)))
    return vertex;
  if (code == emptyEntry) return nullptr;
  stream.Refuse("vertex lying inside of type " + std::to_string(code));
}

}  // namespace

QRVSmCuttingFace::QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingCellOperator(factory, topData) {}

QRVSmCuttingFace::QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                   QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                   const QRVListPtrQRVSmVertexLyingOnInside& vertices)
    : QRVSmCuttingCellOperator(factory, topData, body3D, surface, lyingOnEdges), _vertices(vertices) {}

QRVSmCuttingFace::~QRVSmCuttingFace() {
  RemoveNewWire();
  RemoveAddWires();
  if (IsReplayMode())
    for (QRVSmVertexLyingOnInside* vertex : _vertices) delete vertex;
  _vertices.RemoveAll();
  RemoveModifyWires();
  delete _cuttingJournal;
  _cuttingJournal = nullptr;
  _oldLyingCells.RemoveAll();
  _newLyingCells.RemoveAll();
  _notLyingVertices.RemoveAll();
  _removeWires.RemoveAll();
}

// ---- State filled by the variants

void QRVSmCuttingFace::ReleaseWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  DeleteLyingOnEdgesList(lyingOnEdges);
  lyingOnEdges.RemoveAll();
  if (wire) Remove(wire, 0);
  wire = nullptr;
}

// The items of the previous list that the new one does not hold are deleted; a wire given again stays.
void QRVSmCuttingFace::ReplaceWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody* newWire,
                                   const QRVListPtrQRVSmLyingOnEdge& newLyingOnEdges) {
  for (QRVSmLyingOnEdge* lying : lyingOnEdges)
    if (!newLyingOnEdges.Contains(lying)) delete lying;
  if (wire && wire != newWire) Remove(wire, 0);
  wire = newWire;
  lyingOnEdges = newLyingOnEdges;
}

void QRVSmCuttingFace::SetNewWire(QRVBody* wire, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  ReplaceWire(_newWire, _newWireLyingOnEdges, wire, lyingOnEdges);
}

void QRVSmCuttingFace::GetNewWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  wire = _newWire;
  lyingOnEdges.Append(_newWireLyingOnEdges);
}

void QRVSmCuttingFace::SetAddWires(QRVBody* wires, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  ReplaceWire(_addWires, _addWiresLyingOnEdges, wires, lyingOnEdges);
}

void QRVSmCuttingFace::GetAddWires(QRVBody*& wires, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  wires = _addWires;
  lyingOnEdges.Append(_addWiresLyingOnEdges);
}

void QRVSmCuttingFace::RemoveNewWire() { ReleaseWire(_newWire, _newWireLyingOnEdges); }

void QRVSmCuttingFace::RemoveAddWires() { ReleaseWire(_addWires, _addWiresLyingOnEdges); }

void QRVSmCuttingFace::AppendLyingCells(QRVCell* oldCell, QRVCell* newCell) {
  _oldLyingCells.Append(oldCell);
  _newLyingCells.Append(newCell);
}

void QRVSmCuttingFace::AppendNotLyingVertex(QRVVertex* vertex) {
  if (vertex) _notLyingVertices.Append(vertex);
}

void QRVSmCuttingFace::AppendRemoveWires(QRVDomain* wire) {
  if (wire) _removeWires.Append(wire);
}

void QRVSmCuttingFace::AppendModifWires(QRVDomain* wire) {
  if (wire) _modifyWires.Append(wire);
}

void QRVSmCuttingFace::AppendNewModifWires(QRVBody* wires) {
  if (!wires) return;
  QRVSmBody tool(_newModifiedWires, GetSoftwareConfiguration());
  tool.Append(wires);
  _newModifiedWires = tool.GetBody();
}

void QRVSmCuttingFace::RemoveModifyWires() {
  _modifyWires.RemoveAll();
  if (_newModifiedWires) Remove(_newModifiedWires, 0);
  _newModifiedWires = nullptr;
}

void QRVSmCuttingFace::ResetRunState() {
  RemoveNewWire();
  RemoveAddWires();
  _oldLyingCells.RemoveAll();
  _newLyingCells.RemoveAll();
  _removeWires.RemoveAll();
  RemoveModifyWires();
}

int QRVSmCuttingFace::IsAssembleShape() const { return assembleShape.IsOn() ? 1 : 0; }

int QRVSmCuttingFace::IsFlatJointWithWire() const { return flatJointWire.IsOn() ? 1 : 0; }

HRESULT QRVSmCuttingFace::AllowedVertexOnLyingEdges(QRVBody*, QRVEdge*, QRVKBWJournalList*,
                                                    const QRVListPtrQRVCell&) {
  return S_OK;
}

// ---- Replay and dumps

void QRVSmCuttingFace::RequireDefinitionOfInputAndOutputObjects() {
  QRVSmCuttingCellOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmCuttingFace::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingCellOperator::WriteInputValues(stream);
  stream.WriteULong(static_cast<std::uint32_t>(_vertices.Size()), "vertices lying inside");
  for (const QRVSmVertexLyingOnInside* vertex : _vertices)
    if (vertex)
      vertex->Stream(stream);
    else
      stream.WriteShort(emptyEntry);
}

void QRVSmCuttingFace::ReadInputValues(QRVKBWStream& stream, short version) {
  if (!GetFactory()) return;
  QRVSmCuttingCellOperator::ReadInputValues(stream, version);
  // Unlabelled reads: a record cut short, or a count its bytes cannot hold, fails the load instead of
  // reading as an empty list.
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::int16_t));
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    std::int16_t code = 0;
    stream.ReadShort(code);
    std::unique_ptr<QRVSmVertexLyingOnInside> vertex = MakeVertexRecord(stream, code);
    if (!vertex) continue;
    vertex->UnStream(stream, GetFactory());
    _vertices.Append(vertex.release());
  }
}

void QRVSmCuttingFace::Dump(QRVKBWOutput& output) {
  QRVSmCuttingCellOperator::Dump(output);
  for (const QRVSmVertexLyingOnInside* vertex : _vertices)
    if (vertex) vertex->Dump(output);
}

void QRVSmCuttingFace::DumpOutput(QRVKBWOutput& output) { QRVSmCuttingCellOperator::DumpOutput(output); }
