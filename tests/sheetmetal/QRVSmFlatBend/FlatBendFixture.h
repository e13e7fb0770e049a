// A flat bend made on the plate 100 x 50 x 2 (R 4, standard K), with sketches to serve as its axes and
// fixed point, and the worker of a view build driven up to its posed axes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVISmFlatBend.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmFlatBendTools.h"
#include "QRVZLP_ForAllFactory.h"

namespace flatbend {

inline std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? std::string(error->GetMsgKey()) : std::string();
}

class FlatBendPart : public testing::Test {
 public:
  SheetPart part = Plate({100, 50, 2});
  // The folded sheet before any flat bend.
  QRVBody* sheet = nullptr;

  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    sheet = part.Folded();
  }

  QRVIContainer_var Container() const { return QRVIContainer_var(part.Host().Container()); }

  // A flat bend as the feature factory's base makes it, inserted behind the last feature: with view
  // definition 2 made in the folded view, with 1 in the flat view, each made current; with 4 in none.
  QRVISmFlatBend_var Instantiate(int viewDefinition = 4) const {
    if (viewDefinition == 1 || viewDefinition == 2)
      part.Host().Views()->SetCurrentView(viewDefinition == 1 ? "MfUnfoldedView" : "MfDefault3DView");
    QRVZLP_ForAllFactory factory;
    QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
        "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
        "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", Container(),
        QRVZLPVueDefinitions(viewDefinition));
    if (!feature || FAILED(factory.InsertionFeature(Container(), feature))) return {};
    return QRVISmFlatBend_var(feature.Get());
  }

  // The same on the lines x = xs across the plate, its fixed point at the origin; null, with a failure,
  // when either input is refused.
  QRVISmFlatBend_var InstantiateOnLines(std::initializer_list<double> xs, int viewDefinition) const {
    const QRVISmFlatBend_var bend = Instantiate(viewDefinition);
    if (!bend) return {};
    if (const HRESULT axis = bend->SetAxis(Lines(xs), 0); axis != S_OK) {
      ADD_FAILURE() << "the axis is refused: " << axis;
      return {};
    }
    if (const HRESULT fixed = bend->SetFixedPoint(Point(0, 0)); fixed != S_OK) {
      ADD_FAILURE() << "the fixed point is refused: " << fixed;
      return {};
    }
    return bend;
  }

  QRVISpecObject_var Sketch(const std::function<void(QRVI2DWFFactory&)>& draw) const {
    return part.Sketch(draw);
  }
  QRVISpecObject_var Line(double x, double y0 = 0, double y1 = 50) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine({x, y0}, {x, y1}); });
  }
  QRVISpecObject_var Line(QRVMathPoint2D from, QRVMathPoint2D to) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine(from, to); });
  }
  // One sketch with a line across the plate at each x.
  QRVISpecObject_var Lines(std::initializer_list<double> xs) const {
    return Sketch([&](QRVI2DWFFactory& draw) {
      for (const double x : xs) draw.CreateLine({x, 0}, {x, 50});
    });
  }
  QRVISpecObject_var Point(double x, double y) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({x, y}); });
  }
};

// Gives the worker of the view the flat bend, its axes and the sheet before it, as the view's build does.
inline void Prepare(QRVSmFlatBendTools& tools, const QRVISmFlatBend_var& flatBend, const char* view,
                    QRVBody* sheet, QRVTopData* shapeData, QRVTopData* resultData) {
  tools.SetView(view, false);
  tools.SetFlatBendObj(QRVISpecObject_var(flatBend.Get()));
  tools.Set3DBody(sheet, sheet);
  tools.SetTopData(shapeData, resultData);
  QRVListValQRVISpecObject_var axes;
  flatBend->GetAxisList(axes);
  tools.SetAxisObj(axes);
  tools.SetView(view, true);
}

// The worker as the build of the folded view drives it, up to the skin under the posed axes.
struct Posing {
  static QRVSoftwareConfiguration_var ConfigurationOf(const QRVISmFlatBend_var& flatBend) {
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(QRVISpecObject_var(flatBend.Get()), configuration, status);
    return configuration;
  }
  QRVSoftwareConfiguration_var configuration;
  QRVKBWJournalList journal;
  QRVTopData topData;
  QRVSmFlatBendTools tools;
  Posing(const QRVISmFlatBend_var& flatBend, QRVGeoFactory* factory, QRVBody* folded)
      : configuration(ConfigurationOf(flatBend)),
        journal(configuration.Get()),
        topData(configuration.Get(), &journal),
        tools(QRVGeoFactory_var(factory)) {
    Prepare(tools, flatBend, "MfDefault3DView", folded, &topData, &topData);
  }
  HRESULT Pose() {
    if (const HRESULT valid = tools.ValidateInputs(); FAILED(valid)) return valid;
    if (const HRESULT posed = tools.PoseAxis(); FAILED(posed)) return posed;
    return tools.CreateExtract();
  }
  // The box of posed axis i.
  QRVMathBox Box(int i) const { return tools._PosedAxisBodyList[i]->GetBoundingBox(); }
};

// The worker of the flat view, driven through the zone step as the flat-pattern build drives it.
struct Zones {
  QRVSoftwareConfiguration_var configuration;
  QRVKBWJournalList shapeJournal, resultJournal;
  QRVTopData shapeTopData, resultTopData;
  QRVSmFlatBendTools tools;
  Zones(const QRVISmFlatBend_var& flatBend, QRVGeoFactory* factory, QRVBody* flat)
      : configuration(Posing::ConfigurationOf(flatBend)),
        shapeJournal(configuration.Get()),
        resultJournal(configuration.Get()),
        shapeTopData(configuration.Get(), &shapeJournal),
        resultTopData(configuration.Get(), &resultJournal),
        tools(QRVGeoFactory_var(factory)) {
    Prepare(tools, flatBend, "MfUnfoldedView", flat, &shapeTopData, &resultTopData);
  }
  HRESULT Build() {
    for (const auto step : {&QRVSmFlatBendTools::ValidateInputs, &QRVSmFlatBendTools::PoseAxis,
                            &QRVSmFlatBendTools::CreateExtract, &QRVSmFlatBendTools::CreateFlatBends})
      if (const HRESULT status = (tools.*step)(); FAILED(status)) return status;
    return S_OK;
  }
  // The x range of bend zone i.
  std::pair<double, double> Zone(int i) const {
    QRVMathBox box;
    tools._hShapeBody->GetDomain(i)->GetBoundingBox(box);
    return {box.GetLow().GetX(), box.GetHigh().GetX()};
  }
};

}  // namespace flatbend
