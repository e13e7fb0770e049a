// The split at a vertex against the neighbouring wall: the corner wire is computed between the faces at
// the vertex and the neighbour face, held alone in a body of its own.
#include "QRVSmCuttingFaceSplitCurve.h"

#include <ostream>

#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"

QRVSmCuttingFaceSplitCurve::QRVSmCuttingFaceSplitCurve(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceSplit(factory, topData) {}

// The neighbour edge and face are kept as plain pointers that this class does not delete, so both
// have to stay valid for as long as the operator uses them.
QRVSmCuttingFaceSplitCurve::QRVSmCuttingFaceSplitCurve(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVBody* body3D, QRVBody* surface,
                                                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                       const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                       QRVVertex* vertex, QRVEdge* neighborEdge,
                                                       QRVFace* neighborFace, const double& thickness)
    : QRVSmCuttingFaceSplit(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex),
      _neighborEdge(neighborEdge),
      _neighborFace(neighborFace),
      _thickness(thickness) {}

QRVSmCuttingFaceSplitCurve::~QRVSmCuttingFaceSplitCurve() = default;

// The neighbour face is wrapped in a temporary body, which is then passed to the overload with the
// extra neighbor argument; a derived class supplies that overload and does the real computation. A
// derived class that declares only one of the two overloads hides the other from calls made
// through its own type.
HRESULT QRVSmCuttingFaceSplitCurve::GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVEdge* edge,
                                                 QRVBody*& splitting) {
  splitting = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !_neighborFace || !faces) return E_FAIL;
  QRVListPtrQRVCell cells;
  cells.Append(_neighborFace);
  // Orientations run parallel to the cells: one face, one entry.
  QRVRawCollint orientations;
  orientations.Append(1);
  QRVBody* made = nullptr;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  // A success code without a body counts as a failure too, because the wrapper and the overload
  // below need a real body.
  if (const HRESULT status = tool.CreateBody(factory, cells, orientations, made); FAILED(status) || !made)
    return FAILED(status) ? status : E_FAIL;
  // Held in a local that outlives the call below, so the neighbour body is still there while the
  // splitting body is computed.
  const QRVSmOwnedBody neighbor(*factory, made, QRVSmRemoval::Alone);
  return GetSplitBody(topData, faces, neighbor.Get(), edge, splitting);
}

// A null wire is no error and leaves the add wires set earlier as they are. Otherwise each edge
// gets a new lying-on record, and the records go to SetAddWires together with the wire; nothing is
// deleted here.
HRESULT QRVSmCuttingFaceSplitCurve::CreateAddWires(QRVBody* wire) {
  if (!wire) return S_OK;
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  for (QRVCell* cell : wire->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell))
      lyingOnEdges.Append(new QRVSmLyingOnEdge(edge, _neighborFace, 1, nullptr));
  SetAddWires(wire, lyingOnEdges);
  return S_OK;
}

void QRVSmCuttingFaceSplitCurve::Dump(QRVKBWOutput& output) {
  QRVSmCuttingFaceSplit::Dump(output);
  output << "Neighbor Edge ";
  DumpGeometry(output, _neighborEdge);
  output << "Neighbor Face ";
  DumpGeometry(output, _neighborFace);
  output << "Thickness " << _thickness << "\n";
}

void QRVSmCuttingFaceSplitCurve::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingFaceSplit::WriteInputValues(stream);
  StreamGeometry(stream, _neighborEdge);
  StreamGeometry(stream, _neighborFace);
  stream.WriteDouble(_thickness);
}

// Reads in exactly the order WriteInputValues writes, the base values first. Without a factory the
// neighbour edge, the neighbour face and the thickness keep their present values.
void QRVSmCuttingFaceSplitCurve::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingFaceSplit::ReadInputValues(stream, version);
  if (!GetFactory()) return;
  _neighborEdge = UnStreamObject<QRVEdge>(stream);
  _neighborFace = UnStreamObject<QRVFace>(stream);
  stream.ReadDouble(_thickness);
}
