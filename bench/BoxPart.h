// The parts the box's benchmarks build through the update engine, feature by feature, each feature made
// on the result of the one before it.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSheetPart.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVTestHole3D.h"

namespace box {

inline void Check(HRESULT code, const char* what) {
  if (FAILED(code)) throw std::runtime_error(what);
}

// Updates the part, throwing the first update error.
inline void Updated(SheetPart& part) {
  const std::string error = part.Host().Update();
  if (!error.empty()) throw std::runtime_error("the part did not update: " + error);
}

// A multi corner relief behind the last feature, defined in the view, that finds the part's corners itself
// and cuts the default circles there; gives the count of corners found.
inline int AddMultiCornerRelief(SheetPart& part, const char* view = QRVFlatView) {
  part.Host().Views()->SetCurrentView(view);
  QRVSmMultiCornerReliefFactory factory(part.Last(), QRVIContainer_var(part.Host().Container()));
  QRVISpecObject_var relief;
  const HRESULT made = factory.CreateMultiCornerRelief(relief);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  Check(made, "the multi corner relief was not made");
  Check(factory.InsertionFeature(part.Host().Container(), relief),
        "the multi corner relief was not inserted");
  factory.SetActivityBidouille(relief);
  const QRVISmMultiCornerRelief_var multi(relief.Get());
  Check(multi->DetectCorners(), "the corners were not found");
  return multi->GetNbCorners();
}

// A hole of diameter 6 drilled from the bottom face of the last feature's folded result at the point.
inline QRVISpecObject_var AddHole(SheetPart& part, const QRVMathPoint& at) {
  Hole3DMaker maker;
  const QRVISpecObject_var hole =
      maker.CreateHole(part.Host().Container(), SelectedFace(part, QRVFoldedView, at).Get(), at);
  const QRVINewHole_var newHole(hole.Get());
  if (!newHole) throw std::runtime_error("the hole was not made");
  newHole->GetDiameterParm()->Valuate(0.006);
  return hole;
}

// The item repeated `rows` times along x and along y at the pitch (mm), the item the first copy.
inline void AddGrid(SheetPart& part, const QRVISpecObject_var& item, int rows, double pitch) {
  const QRVIZLP_Pattern_var pattern = RowAlongX(part, item, rows, pitch);
  if (!pattern) throw std::runtime_error("the pattern was not made");
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  QRVICkeParm_var(attributes->GetSpecObject("Nb2").Get())->Valuate(rows);
  QRVICkeParm_var(attributes->GetSpecObject("Step2").Get())->Valuate(pitch / 1000);
  const QRVISpecObject_var across = QRVIJWDFactory_var(part.Host().Container())->CreateDirection();
  QRVIJWDDirection_var(across.Get())->SetVector(QRVMathVector(0, 1, 0));
  attributes->SetSpecObject(attributes->GetAttrKey("Line2"), across.Get());
}

// The box of `holes` holes (a square count): the wall of side 20 sqrt(holes), its four flanges of leg 20,
// the hole at (10, 10) and its pattern at a pitch of 20, and the multi corner relief at its four corners.
// Without holes, the box of the sample: a wall of 100 x 60.
inline SheetPart BuildBox(int holes, int leg = 20) {
  const int rows = int(std::lround(std::sqrt(double(holes))));
  const double length = holes ? 20.0 * rows : 100, width = holes ? 20.0 * rows : 60;
  SheetPart part = Plate({length, width, 2});
  part.WithRadius(4);
  Updated(part);
  for (const QRVMathPoint& middle : {QRVMathPoint(length, width / 2, 0), QRVMathPoint(length / 2, width, 0),
                                     QRVMathPoint(0, width / 2, 0), QRVMathPoint(length / 2, 0, 0)}) {
    if (!part.Flange({.edge = middle, .type = 2, .leg = double(leg)}))
      throw std::runtime_error("the flange was not made");
    Updated(part);
  }
  if (holes) {
    const QRVISpecObject_var hole = AddHole(part, {10, 10, 0});
    Updated(part);
    AddGrid(part, hole, rows, 20);
    Updated(part);
  }
  if (AddMultiCornerRelief(part) != 4) throw std::runtime_error("the box has not four corners");
  Updated(part);
  return part;
}

}  // namespace box

using box::BuildBox;
