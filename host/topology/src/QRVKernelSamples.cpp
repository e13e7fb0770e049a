#include "QRVKernelSamples.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopTools_ListOfShape.hxx>

#include "QRVBody.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

QRVBody* QRVKernelDrill(QRVGeoFactory& factory, const QRVBody& solid, const QRVMathAxis& axis, double radius,
                        double length) {
  return QRV_KERNEL([&]() -> QRVBody* {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(solid);
    const gp_Ax2 position(ToKernel(axis.GetOrigin()), ToKernelDir(axis.GetThirdDirection()),
                          ToKernelDir(axis.GetFirstDirection()));
    const TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(position, radius, length).Shape();
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(twin);
    tools.Append(tool);
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.SetNonDestructive(true);
    cut.Build();
    if (!cut.IsDone()) return nullptr;
    QRVKernelImport import(factory);
    import.SetHistory(*cut.History(), {twin, tool});
    return import.Run(cut.Shape());
  }());
}

QRVBody* QRVKernelReimport(QRVGeoFactory& factory, const QRVBody& body) {
  return QRVKernelImport(factory).Run(QRVKernelBridge::TwinOf(body));
}

QRVBody* QRVKernelCopyBack(QRVGeoFactory& factory, const QRVBody& body) {
  return QRV_KERNEL([&] {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(body);
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(twin, false).Shape();
    QRVKernelImport import(factory);
    import.AddInputs({twin});
    return import.Run(copy);
  }());
}
