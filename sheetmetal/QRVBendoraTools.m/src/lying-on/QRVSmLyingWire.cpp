// A cutting wire on the skin: its support faces, its edges on side faces and free edges, and the records of
// its ends on the border of the sheet, each with the direction in which the cut would go on across the
// border: unit(t x N) from the end's tangent t and the support face's normal N in the skin.
#include "QRVSmLyingWire.h"

#include "QRVError.h"
#include "QRVSmLyingCell.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

QRVSmLyingWire::QRVSmLyingWire(QRVBody* support, QRVWire* wire, QRVSoftwareConfiguration* configuration,
                               int side, unsigned char minusCut)
    : QRVSmBody(support, configuration), _side(side), _minusCut(minusCut), _wire(wire) {}

QRVSmLyingWire::QRVSmLyingWire(QRVSoftwareConfiguration* configuration) : QRVSmBody(configuration) {}

QRVSmLyingWire::~QRVSmLyingWire() = default;

QRVGeoFactory* QRVSmLyingWire::GetFactory() const {
  QRVGeoFactory* factory = nullptr;
  // The pointer starts out null and is set inside the protected call, so a call that does not get
  // that far, like a missing wire, gives the caller null.
  QRVProtect(
      [&] {
        factory = _wire ? _wire->GetFactory() : nullptr;
        return S_OK;
      },
      QRV_HERE);
  return factory;
}

// Must run before the end records, the edge lists or the comparisons with another wire are used.
// It starts by dropping all earlier results, so it can run again after SetWire or SetSide.
HRESULT QRVSmLyingWire::InitData() {
  _first.reset();
  _second.reset();
  _supportFaces.RemoveAll();
  _sideEdges.RemoveAll();
  _freeEdges.RemoveAll();
  _freeOrientations.RemoveAll();
  // Comes before the test for a closed wire, so such a wire still gets its support faces and edge
  // lists although the answer is E_FAIL.
  GetWireFacesSupport();
  if (!_wire || _wire->IsClosed()) return E_FAIL;

  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent, endTangent;
  _wire->GetExtremities(start, end, &startTangent, &endTangent);
  // Cells are counted from 1, so the last edge sits at GetCellCount().
  auto* firstEdge = static_cast<QRVEdge*>(_wire->GetCell(1));
  auto* lastEdge = static_cast<QRVEdge*>(_wire->GetCell(_wire->GetCellCount()));
  unsigned char onSide = 0;
  // The results of both calls are dropped: an end inside the sheet or along a side face just
  // leaves its record null, and InitData still succeeds. The side scales the tangent, so side -1
  // turns the cutting direction around.
  GetVertexLyingOnBorder(start, firstEdge, QRVMathDirection(static_cast<double>(_side) * startTangent),
                         onSide, _first);
  GetVertexLyingOnBorder(end, lastEdge, QRVMathDirection(static_cast<double>(_side) * endTangent), onSide,
                         _second);
  return S_OK;
}

// Appends to the member lists without clearing them; InitData has done that. An edge goes either
// to the side edges or to the free edges, while its top and bottom faces are collected in both
// cases.
HRESULT QRVSmLyingWire::GetWireFacesSupport() {
  if (!_wire) return E_FAIL;
  for (int position = 1; position <= _wire->GetCellCount(); ++position) {
    short orientation = 2;
    QRVCell* edge = _wire->GetCell(position, &orientation);
    const QRVSmLyingCell lying(GetBody(), edge);
    QRVListPtrQRVCell supports, edges;
    QRVListPtrQRVFace topBottom, others;
    lying.GetFacesLyingOn(supports, edges, topBottom, others);
    _supportFaces.Append(topBottom);
    if (others.IsEmpty()) {
      // Edge and orientation are appended together, so the same position in both lists speaks of
      // the same edge. A change that drops or reorders one list must do the same to the other.
      _freeEdges.Append(edge);
      _freeOrientations.Append(orientation);
    } else {
      _sideEdges.Append(edge);
    }
  }
  _supportFaces.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmLyingWire::GetWireSupportFaces(QRVListPtrQRVFace& faces) const {
  faces = _supportFaces;
  return S_OK;
}

HRESULT QRVSmLyingWire::GetWireEdges(QRVListPtrQRVCell& freeEdges, QRVRawCollint& freeOrientations,
                                     QRVListPtrQRVCell& sideEdges) const {
  freeEdges = _freeEdges;
  freeOrientations = _freeOrientations;
  sideEdges = _sideEdges;
  return S_OK;
}

// An end whose last edge runs along a side face is no end on the border; one that touches no side face is
// inside the sheet.
HRESULT QRVSmLyingWire::GetVertexLyingOnBorder(QRVVertex* vertex, QRVEdge* edge,
                                               const QRVMathDirection& direction, unsigned char& onSide,
                                               std::unique_ptr<QRVSmVertexLyingOnInside>& record) {
  onSide = 0;
  record.reset();
  if (!vertex) return E_FAIL;

  QRVListPtrQRVCell edgeSupports, edgeEdges;
  QRVListPtrQRVFace edgeFaces, edgeOthers;
  QRVSmLyingCell(GetBody(), edge).GetFacesLyingOn(edgeSupports, edgeEdges, edgeFaces, edgeOthers);
  if (!edgeOthers.IsEmpty()) {
    onSide = 1;
    return E_FAIL;
  }
  QRVListPtrQRVCell supports, around;
  QRVListPtrQRVFace faces, others;
  QRVSmLyingCell(GetBody(), vertex).GetFacesLyingOn(supports, around, faces, others);
  // Success with a null record: a caller has to look at the record, not at the result, to know
  // whether the end touches the border.
  if (others.IsEmpty()) return S_OK;

  QRVCell* face = nullptr;
  for (QRVCell* support : supports) {
    QRVMathDirection cutting;
    if (auto* supportVertex = dynamic_cast<QRVVertex*>(support)) {
      // The face is taken from the wire's edge, not from the vertex, which may touch several skin
      // faces at a corner. If the edge lies on none, face is null and the cutting direction stays
      // default-constructed.
      face = edgeFaces.IsEmpty() ? nullptr : edgeFaces[1];
      CreateCuttingDir(vertex, direction, face, cutting);
      QRVListPtrQRVCell bounding;
      for (QRVFace* f : edgeFaces) bounding.Append(f);
      record = std::make_unique<QRVSmVertexLyingOnInsideVertex>(vertex, edge, cutting, supportVertex, around,
                                                                face, bounding);
      break;
    }
    if (support->GetDimension() == 1) {
      // One skin face at the vertex is unambiguous. With none or several, face stays null, and the
      // record is still made, but with a default-constructed direction.
      if (faces.Size() == 1) face = faces[1];
      CreateCuttingDir(vertex, direction, face, cutting);
      record = std::make_unique<QRVSmVertexLyingOnInsideEdge>(vertex, edge, cutting, face, support, nullptr);
      break;
    }
  }
  return S_OK;
}

// Cross product of the end direction and the face normal, the normal first multiplied by the
// face's orientation in the body. With direction (1,0,0), normal (0,0,1) and orientation 1 the
// result is (0,-1,0); orientation -1, or a wire side of -1, gives (0,1,0). GetSupportVertex later
// uses its sign along the support edge to choose which way the border is walked.
void QRVSmLyingWire::CreateCuttingDir(QRVVertex* vertex, const QRVMathDirection& direction, QRVCell* cell,
                                      QRVMathDirection& cuttingDirection) {
  cuttingDirection = QRVMathDirection();
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!vertex || !face) return;
  QRVSmBody tool(GetBody(), GetConfig());
  QRVMathDirection normal;
  if (FAILED(tool.GetNormalFace(vertex->GetMathPoint(), face, normal))) normal = QRVMathDirection();
  short orientation = 2;
  GetCellOrientation(face, orientation);
  cuttingDirection = direction ^ (static_cast<double>(orientation) * normal);
}

// Compares the faces gathered by InitData, so both wires need that call first; a wire without
// support faces shares none.
unsigned char QRVSmLyingWire::IsCommonSupport(const QRVSmLyingWire* other) const {
  if (!other) return 0;
  for (QRVFace* face : other->_supportFaces)
    if (_supportFaces.Locate(face)) return 1;
  return 0;
}

// Null records also describe a wire on which InitData has not run, so run it on both first.
// Vertices are compared by pointer, in either order: two distinct vertices at the same point do
// not match.
unsigned char QRVSmLyingWire::IsInternalWireSameExtremities(const QRVSmLyingWire* other) const {
  if (!other || _first || _second || other->_first || other->_second) return 0;
  if (!_wire || !other->_wire || _wire->IsClosed() || other->_wire->IsClosed()) return 0;
  QRVVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  _wire->GetExtremities(a, b);
  other->_wire->GetExtremities(c, d);
  return (a == c && b == d) || (a == d && b == c);
}

// Both wires reach into each other's cut: the one whose border chain runs along side faces, or else the
// shorter chain, wins.
QRVSmLyingWire::WireStatus QRVSmLyingWire::GetWireStatus(const QRVListPtrQRVFace& faces,
                                                         QRVSmLyingWire* other) {
  QRVListPtrQRVCell mine, theirs;
  QRVRawCollint myOrientations, theirOrientations;
  QRVCrvParam myFirst, mySecond, theirFirst, theirSecond;
  GetCutBorderSupportEdges(faces, mine, myOrientations, myFirst, mySecond);
  if (other) other->GetCutBorderSupportEdges(faces, theirs, theirOrientations, theirFirst, theirSecond);

  // Each wire's ends are tested against the other's chain. If only the other wire has an end in
  // the stretch this one cuts off, this one wins, and the reverse. With no other wire both flags
  // are false and the answer is KeepBoth.
  const bool theyReachMine = other && IsOnCuttingSide(other->_first.get(), other->_second.get(), mine,
                                                      myOrientations, myFirst, mySecond);
  const bool iReachTheirs = other && other->IsOnCuttingSide(_first.get(), _second.get(), theirs,
                                                            theirOrientations, theirFirst, theirSecond);
  if (!theyReachMine) return iReachTheirs ? OtherWireWins : KeepBoth;
  if (!iReachTheirs) return ThisWireWins;

  const bool mineOnSides = IsSideEdges(mine), theirsOnSides = other->IsSideEdges(theirs);
  const bool theirsLonger = GetLength(theirs) > GetLength(mine);
  // Example without side edges: mine is 10 long and theirs 25, so this wire wins. Equal lengths
  // are not "longer" and go to the other wire, so the answer for a tie depends on which wire is
  // asked.
  WireStatus status = mineOnSides && theirsOnSides ? (theirsLonger ? ThisWireWins : OtherWireWins)
                      : mineOnSides                ? ThisWireWins
                      : theirsOnSides              ? OtherWireWins
                      : theirsLonger               ? ThisWireWins
                                                   : OtherWireWins;
  // Reached only when both wires reach into each other; the one-sided answers above do not depend
  // on the setting.
  if (!_minusCut) status = status == ThisWireWins ? OtherWireWins : ThisWireWins;
  return status;
}

// One edge without a side face is enough for 0. An empty list gives 1, but GetWireStatus asks only
// after an end was found on each chain, so neither is empty there.
unsigned char QRVSmLyingWire::IsSideEdges(const QRVListPtrQRVCell& cells) const {
  const QRVSmBody tool(GetBody(), GetConfig());
  for (QRVCell* cell : cells) {
    QRVListPtrQRVFace topBottom, others;
    tool.GetBoundingFaces(cell, topBottom, others);
    if (others.IsEmpty()) return 0;
  }
  return 1;
}

// Adds up whole edges, including the parts of the first and last edge that lie outside the wire's
// ends.
double QRVSmLyingWire::GetLength(const QRVListPtrQRVCell& cells) {
  double length = 0;
  for (QRVCell* cell : cells)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) length += edge->GetLength();
  return length;
}
