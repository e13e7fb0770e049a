// The edge ribbon goes to the kernel's fillet, which rounds shared edges of a solid and returns the whole
// filleted solid. Its history tells which faces were trimmed and which were made.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepTools_History.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <map>

#include "QRVFilletBuild.h"
#include "QRVKernelBridge.h"
#include "QRVOperatorKit.h"

namespace {

// The journal of a kernel result: a new cell with one origin of its own dimension is a piece of it, and any
// other new cell is created from its origins; input faces and edges left without a successor are deleted.
void ReportImport(const QRVKernelImport& import, const QRVBody& input, const QRVBody& result,
                  const QRVJournalWriter& journal) {
  std::map<QRVCell*, std::vector<QRVCell*>> pieces;
  std::vector<QRVCell*> order;
  for (const TopoDS_Shape& shape : import.NewShapes()) {
    if (shape.ShapeType() != TopAbs_FACE && shape.ShapeType() != TopAbs_EDGE) continue;
    const std::vector<QRVCell*> origins = import.OriginsOf(shape);
    const int dimension = shape.ShapeType() == TopAbs_FACE ? 2 : 1;
    QRVCell* same = nullptr;
    int sameCount = 0;
    for (QRVCell* origin : origins)
      if (origin->GetDimension() == dimension) same = origin, ++sameCount;
    for (QRVCell* cell : import.CellsOf(shape)) {
      if (sameCount == 1) {
        if (!pieces.count(same)) order.push_back(same);
        pieces[same].push_back(cell);
      } else {
        journal.Created(QRVObjectsOf(origins), cell);
      }
    }
  }
  for (QRVCell* origin : order) QRVReportReplaced(journal, origin, pieces[origin]);
  for (int dimension : {2, 1})
    for (QRVCell* cell : input.GetAllCells(dimension))
      if (!result.Contains(cell) && !pieces.count(cell)) journal.Deleted(cell);
}

}  // namespace

QRVBody* QRVBuildEdgeFillet(QRVGeoFactory& factory, QRVBody& solid, const QRVDynEdgeFilletRibbon& ribbon,
                            const QRVJournalWriter& journal) {
  if (ribbon.GetRadii().Size() == 0 || !ribbon.GetRadii()[1]) QRV_FILLET_FAIL(MissingRadius);
  const double radius = ribbon.GetRadii()[1]->GetValue();
  if (radius <= QRVOperatorResolution()) QRV_FILLET_FAIL(MissingRadius);
  if (ribbon.GetEdges().Size() == 0) QRV_OPERATOR_FAIL(NullInput);
  return QRV_KERNEL([&]() -> QRVBody* {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(solid);
    BRepFilletAPI_MakeFillet fillet(twin);
    for (QRVCell* cell : ribbon.GetEdges()) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge || !solid.Contains(edge)) QRV_OPERATOR_FAIL(BadArgument);
      fillet.Add(radius, TopoDS::Edge(QRVKernelBridge::TwinOf(*edge)));
    }
    fillet.Build();
    if (!fillet.IsDone()) QRV_FILLET_FAIL(KernelFillet);
    TopTools_ListOfShape arguments;
    arguments.Append(twin);
    const Handle(BRepTools_History) history = new BRepTools_History(arguments, fillet);
    QRVKernelImport import(factory);
    import.SetHistory(*history, {twin});
    QRVBody* result = import.Run(fillet.Shape());
    ReportImport(import, solid, *result, journal);
    return result;
  }());
}
