// A sheet-metal part in a dozen calls: parameters, a wall, an update, and the result in both views.
#include <iostream>

#include "QRVBody.h"
#include "QRVIContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnWall.h"

// Builds the part in the container and prints the volume of each view.
void BuildWall(const QRVIContainer_var& container) {
  const QRVISpecObject_var part = QRVIPrtContainer_var(container.Get())->GetPart();
  const QRVIMfViewManager_var views(part.Get());
  views->RegisterView(QRVFoldedView);
  views->RegisterView(QRVFlatView);
  views->SetCurrentView(QRVFoldedView);

  // Thickness 2, inner bend radius 4; the K factor follows the part's standard.
  const QRVISmParameter_var parameters(part.Get());
  parameters->CreateSheetMetalParameters();
  parameters->SetThickness(2);
  parameters->SetDefaultRadius(4);

  // A wall on a 100 x 50 rectangle drawn on the XY plane.
  const QRVISketch_var sketch =
      QRVISketchFactory_var(container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  QRVI2DWFFactory_var draw(sketch.Get());
  const QRVI2DElement_var a = draw->CreatePoint({0, 0}), b = draw->CreatePoint({100, 0}),
                          c = draw->CreatePoint({100, 50}), d = draw->CreatePoint({0, 50});
  draw->CreateLine(a, b), draw->CreateLine(b, c), draw->CreateLine(c, d), draw->CreateLine(d, a);
  sketch->CloseEdition();
  QRVHandle<QRVVrnWallFactory> walls;
  walls.Adopt(new QRVVrnWallFactory());
  const QRVISpecObject_var wall = walls->CreateWall(container, QRVISpecObject_var(sketch.Get()));

  part->Update();
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    void* out = nullptr;
    QRVIZLPBaseComponent_var(wall.Get())->GetResult(QRVISpecObject::ClassId(), &out, view);
    QRVISpecObject_var result;
    result.Adopt(static_cast<QRVISpecObject*>(out));
    std::cout << view << ": volume "
              << QRVBodyVolume(*QRVIGeometricalElement_var(result.Get())->GetBodyResult()) << "\n";
  }
}

int main() {
  const QRVIContainer_var container = QRVCreateFeatureContainer();
  BuildWall(container);
  // Closing the container frees its features and geometry: no handle on them may outlive it.
  container->Close();
  return 0;
}
