#include "QRVSplitCutter.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS.hxx>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVKernelMath.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
// The kernel gets copies, so that no cell of the cutter can come back as a cell of the result.
TopoDS_Edge FreshCopy(const QRVEdge& edge) {
  return TopoDS::Edge(BRepBuilderAPI_Copy(QRVKernelBridge::TwinOf(edge), false).Shape());
}

// Each edge of the wires, whose twin runs by rising parameter while T runs along the wire. The origin of
// an edge is its own cell, or the cell of another body that carries it.
void AddWires(const QRVBody& wires, const QRVBody* carriers, QRVCutter& cut) {
  for (QRVDomain* domain : wires.GetDomains()) {
    if (domain->GetTypeCode() != QRVTypeCode::Wire) continue;
    const auto& wire = static_cast<const QRVWire&>(*domain);
    for (int position = 1; position <= wire.GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = wire.GetEdge(position, &sign);
      QRVCell* origin = carriers ? QRVSplit::CarrierFaceIn(*edge, *carriers) : edge;
      cut.pieces.push_back(
          {FreshCopy(*edge), origin ? origin : edge, static_cast<short>(sign * edge->GetSign())});
    }
  }
}

void AddPoints(const QRVBody& cutter, QRVCutter& cut) {
  for (QRVDomain* domain : cutter.GetDomains()) {
    if (domain->GetDimension() != 0) continue;
    for (QRVCell* cell : domain->GetCells()) {
      const auto& vertex = static_cast<const QRVVertex&>(*cell);
      cut.points.push_back({BRepBuilderAPI_MakeVertex(ToKernel(vertex.GetMathPoint())).Vertex(), cell});
    }
  }
}
}  // namespace

QRVCutter QRVSplitCutter::Trace(QRVBody& shells, QRVBody& cutter) {
  QRVCutter cut;
  QRV_KERNEL(AddWires(cutter, nullptr, cut));
  if (QRVSplit::HasDomain(cutter, 2) || QRVSplit::HasDomain(cutter, 3)) {
    const QRVScratchIntersection trace(*cutter.GetFactory(), shells, cutter);
    if (trace.Get()) QRV_KERNEL(AddWires(*trace.Get(), &cutter, cut));
  }
  QRV_KERNEL(AddPoints(cutter, cut));
  return cut;
}

QRVCutter QRVSplitCutter::TraceOf(const QRVBody& intersection, const QRVBody& cutter) {
  QRVCutter cut;
  QRV_KERNEL(AddWires(intersection, &cutter, cut));
  return cut;
}
