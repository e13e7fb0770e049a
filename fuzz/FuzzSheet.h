// The geometry that replay records refer to: a plate 100 x 50 x 2 with its bottom skin and a wire across
// it, made in a fresh factory. Made the same way twice, it gets the same tags, so the records that the
// seed writer takes from it resolve again in the replay target.
#pragma once

#include <memory>

#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "SheetFixtures.h"

struct FuzzSheet {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData quiet{nullptr, nullptr};
  QRVBody* plate = nullptr;
  QRVBody* bottom = nullptr;
  QRVBody* wire = nullptr;
  QRVFace* bottomFace = nullptr;

  FuzzSheet() {
    const QRVSurLimits limits(0, 100, 0, 50);
    const std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    skin->Run();
    const std::unique_ptr<QRVTopOperator> prism(
        QRVCreateTopPrism(factory.Get(), &quiet, skin->GetResult(), {0, 0, 1}, 0, 2));
    prism->Run();
    plate = prism->GetResult();
    bottom = skin->GetResult();
    wire = Polyline(*factory, {{10, 25, 0}, {90, 25, 0}});
    bottomFace = static_cast<QRVFace*>(bottom->GetAllCells(2)[1]);
  }
};
