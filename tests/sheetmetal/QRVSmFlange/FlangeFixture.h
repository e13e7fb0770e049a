// Flanges made as the feature factory's base makes them on a plate with its wall: the extensions of the
// swept and of the predefined flange, the guide on the wall's edge at x = 100, and what the factory gives
// a new predefined flange before its profile is generated.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVZLP_ForAllFactory.h"

inline constexpr const char* SweptFlat = "`QRVSm_Flange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
inline constexpr const char* SweptFolded = "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
inline constexpr const char* PredefinedFlat =
    "`QRVSm_PredefinedFlange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
inline constexpr const char* PredefinedFolded =
    "`QRVSm_PredefinedFlange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
inline constexpr double Pi = 3.14159265358979323846;

// A new feature of the start-up type with its flat and folded extensions, made in the folded view and
// inserted after the last feature.
inline void InsertFeature(const SheetPart& part, const char* type, const char* flat, const char* folded,
                          QRVISpecObject_var& feature) {
  QRVZLP_ForAllFactory factory;
  feature = factory.InstanciateZLPStartUp(type, flat, folded, part.Host().Container(), QRVZLPVueFolded);
  ASSERT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
}

// The profile of a swept flange on the edge x = 100, drawn in the plane y = 25 with H = +x and V = +z: a
// quarter arc of radius 6 turning up from the guide, then a leg of 10.
inline QRVISpecObject_var QuarterArcUpAndLeg(const SheetPart& part) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
  sketch->OpenEdition();
  QRVI2DWFFactory_var draw(sketch.Get());
  draw->CreateArc({0, 0}, {1, 0}, {6, 6});
  draw->CreateLine({6, 6}, {6, 16});
  sketch->CloseEdition();
  return QRVISpecObject_var(sketch.Get());
}

// The bottom edge of the wall at x = 100, over the whole width, selected on the wall's folded result.
inline QRVISpecObject_var WallEdgeAtX100(const SheetPart& part) {
  const QRVISpecObject_var result = QRVStorage(part.Wall(), QRVFoldedView, "result");
  QRVBody_var wall;
  QRVBendoraTools::GetBodyFromSpec(result, wall);
  for (QRVCell* cell : wall->GetAllCells(1)) {
    const QRVMathPoint middle = cell->GetOwnPoint();
    if (std::abs(middle.GetX() - 100) < 1e-6 && std::abs(middle.GetZ()) < 1e-6 &&
        static_cast<QRVEdge*>(cell)->GetLength() > 49)
      return QRVIFeaturize_var(QRVBRepDecode(cell, result).Get())->Featurize();
  }
  return {};
}

// What the factory gives a new predefined flange of the type: its length parameter for the leg (mm) and
// its angle parameter of a quarter turn, a K factor of the part's value with the radius (mm; the part's
// default bend radius unless given), the default codes and side 1. Answers the creation of the K factor,
// whose value it gives back.
inline HRESULT GiveFactoryValues(const SheetPart& part, const QRVISpecObject_var& feature, int type,
                                 double leg, double& kFactor, std::optional<double> radius = std::nullopt) {
  const QRVISmPredefinedFlange_var flange(feature.Get());
  const QRVICkeParmFactory_var parameters(part.Host().Container());
  const QRVICkeParm_var length = parameters->CreateLength("Length", leg / 1000);
  const QRVICkeParm_var angle = parameters->CreateAngle("Angle", Pi / 2);
  QRVINewDescendants_var(feature.Get())->AddChild(length.Get());
  QRVINewDescendants_var(feature.Get())->AddChild(angle.Get());
  flange->SetLengthParm(QRVISpecObject_var(length.Get()));
  flange->SetAngleParm(QRVISpecObject_var(angle.Get()));
  const QRVISmParameter_var sheet(QRVIMechanicalFeature_var(feature.Get())->GetPart().Get());
  sheet->GetKFactor(kFactor);
  double bendRadius = 0;
  if (radius)
    bendRadius = *radius;
  else
    sheet->GetDefaultRadius(bendRadius);
  const HRESULT made =
      QRVISmManageKFactor_var(feature.Get())->CreateKFactor(kFactor, bendRadius / 1000, feature);
  for (auto set : {&QRVISmPredefinedFlange::SetLengthType, &QRVISmPredefinedFlange::SetAngleType,
                   &QRVISmPredefinedFlange::SetTrimType, &QRVISmPredefinedFlange::SetSupportType})
    ((*flange).*set)(0);
  flange->SetOrientation(1);
  flange->SetType(type);
  return made;
}
