/*
 * Runs single modelling operations in the kernel and turns each result into factory objects. The
 * body functions start from the shape that TwinOf gives for their input, and pass their result
 * through a QRVKernelImport. The two spline functions build bare geometry from points and go
 * straight to Wrap, with no import step.
 */
#include "QRVKernelSamples.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopTools_ListOfShape.hxx>

#include "QRVBody.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

QRVBody* QRVKernelDrill(QRVGeoFactory& factory, const QRVBody& solid, const QRVMathAxis& axis, double radius,
                        double length) {
  // The return type is spelled out because one path returns nullptr and another a body pointer,
  // which a lambda cannot deduce together.
  return QRV_KERNEL([&]() -> QRVBody* {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(solid);
    // The third direction becomes the cylinder's axis and the first its angular zero, so the tool
    // runs from the origin to length along the third direction.
    const gp_Ax2 position(ToKernel(axis.GetOrigin()), ToKernelDir(axis.GetThirdDirection()),
                          ToKernelDir(axis.GetFirstDirection()));
    const TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(position, radius, length).Shape();
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(twin);
    tools.Append(tool);
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    // Keeps the boolean from modifying its arguments, as the twin still stands for the caller's
    // solid.
    cut.SetNonDestructive(true);
    cut.Build();
    if (!cut.IsDone()) return nullptr;
    // The history must name the same twin and tool the cut was given, since its records are keyed
    // by those shapes.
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
    // The false leaves geometry uncopied: faces and edges are new, their surfaces and curves
    // shared.
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(twin, false).Shape();
    QRVKernelImport import(factory);
    import.AddInputs({twin});
    return import.Run(copy);
  }());
}

QRVCurve* QRVKernelSplineThrough(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points) {
  return QRV_KERNEL([&]() -> QRVCurve* {
    // Kernel arrays here count from 1, so points[0] goes to slot 1.
    TColgp_Array1OfPnt array(1, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) array(static_cast<int>(i) + 1) = ToKernel(points[i]);
    // Fits degree 3 to 8 with C2 continuity, within 1e-7 of the points.
    const Handle(Geom_BSplineCurve) spline = GeomAPI_PointsToBSpline(array, 3, 8, GeomAbs_C2, 1e-7).Curve();
    return QRVKernelBridge::Wrap(factory, spline, {spline->FirstParameter(), spline->LastParameter()});
  }());
}

QRVSurface* QRVKernelSplineThrough(QRVGeoFactory& factory,
                                   const std::vector<std::vector<QRVMathPoint>>& rows) {
  return QRV_KERNEL([&]() -> QRVSurface* {
    TColgp_Array2OfPnt array(1, static_cast<int>(rows.size()), 1, static_cast<int>(rows.front().size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        array(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = ToKernel(rows[i][j]);
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(array);
    const Handle(Geom_BSplineSurface) spline = fit.Surface();
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    return QRVKernelBridge::Wrap(factory, spline, {u0, u1, v0, v1});
  }());
}

QRVBody* QRVKernelExtrude(QRVGeoFactory& factory, const QRVBody& profile, const QRVMathVector& vector) {
  return QRV_KERNEL([&]() -> QRVBody* {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(profile);
    // The true copies the profile's geometry; the false turns off canonical forms, so a swept line
    // stays an extrusion surface and not a plane.
    BRepPrimAPI_MakePrism prism(twin, ToKernel(vector), true, false);
    if (!prism.IsDone()) return nullptr;
    return QRVKernelImport(factory).Run(prism.Shape());
  }());
}
