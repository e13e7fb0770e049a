/*
 * Computes, through the modelling kernel alone, the volume a solid keeps after prisms are cut from
 * it. Closed wires are moved, faced and swept into one compound, which a single boolean subtracts
 * from the solid's twin.
 */
#include "QRVSheetKernelChecks.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

double QRVKernelVolumeAfterCut(const QRVBody& solid, const QRVBody& profiles, const QRVMathVector& shift,
                               const QRVMathVector& sweep) {
  return QRV_KERNEL([&] {
    gp_Trsf move;
    move.SetTranslation(ToKernel(shift));
    BRep_Builder builder;
    TopoDS_Compound tools;
    builder.MakeCompound(tools);
    for (QRVDomain* domain : profiles.GetDomains()) {
      const auto* wire = dynamic_cast<QRVWire*>(domain);
      // Other domains and open wires bound no face to sweep, so they add nothing to the cut.
      if (!wire || !wire->IsClosed()) continue;
      const TopoDS_Shape moved = BRepBuilderAPI_Transform(QRVKernelBridge::TwinOf(*wire), move, true).Shape();
      // True restricts the face to a plane, so a wire that isn't planar yields no face and Face()
      // throws.
      const TopoDS_Face face = BRepBuilderAPI_MakeFace(TopoDS::Wire(moved), true).Face();
      builder.Add(tools, BRepPrimAPI_MakePrism(face, ToKernel(sweep), true).Shape());
    }
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(QRVKernelBridge::TwinOf(solid));
    cutters.Append(tools);
    cut.SetArguments(arguments);
    cut.SetTools(cutters);
    cut.SetNonDestructive(true);
    cut.Build();
    GProp_GProps properties;
    BRepGProp::VolumeProperties(cut.Shape(), properties);
    // No density is given, so the mass is the volume.
    return properties.Mass();
  }());
}
