// Sheet features with labelled results, for the tools that find a feature's cells in other bodies.
//
// "Plate" is a 100 x 60 x 2 plate in both views: the folded skin is made from nothing, the flat one is a
// copy of it, each view thickens its own, types its bottom (z = 0) and top (z = 2) and links them. The
// flat top carries a rigid map of the identity. "Later", built on it in the folded view, moves a copy of
// the plate by `shift` and adds a shell of two more faces: a second image of the top, lifted by 10, and a
// face made from nothing beside it. The second image of the top is typed a bottom face.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "ReportSteps.h"

class LabelledSheets : public ::testing::Test {
 protected:
  void SetUp() override { plate = AddBuiltInBothViews(part, "Plate", this, &LabelledSheets::BuildPlate); }

  // Adds "Later" after the plate; the flat view passes the plate through.
  void AddLater() {
    later = part.AddSheet("Later");
    QRVTestPart::On("Later", QRVFoldedView,
                    [this](QRVISpecObject* feature, const char*) { BuildLater(feature); });
  }

  static QRVBody* Body(const QRVISpecObject_var& storage) {
    return QRVIGeometricalElement_var(storage.Get())->GetBodyResult();
  }
  QRVISpecObject_var Result(const QRVISpecObject_var& feature, const char* view) const {
    return QRVStorage(feature.Get(), view, "result");
  }
  // The face of the feature's result in the view whose box is nearest the point.
  QRVFace* FaceAt(const QRVISpecObject_var& feature, const char* view, const QRVMathPoint& point) const {
    QRVFace* nearest = nullptr;
    double best = QRVMathInfinite;
    for (QRVCell* cell : Body(Result(feature, view))->GetAllCells(2))
      if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
          distance < best)
        best = distance, nearest = static_cast<QRVFace*>(cell);
    return nearest;
  }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }

  QRVTestPart part;
  QRVISpecObject_var plate, later;
  QRVMathVector shift{0, 0, 0};
  // Whether "Later" turns its copy over, swapping its top and bottom.
  bool turnOver = false;
  QRVIMapTransformation_var flatMap;

 private:
  void BuildPlate(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    const bool folded = std::string_view(view) == QRVFoldedView;
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVBody* skin = folded ? NumberedSkin(factory, *journal, {0, 100, 0, 60}, true)
                           : CopyOfFoldedShape(factory, *journal, feature);
    Report(QRVStorage(feature, view, "shape"), skin, std::move(journal));
    auto thick = std::make_unique<QRVKBWJournalList>();
    QRVTopData thickData(nullptr, thick.get());
    QRVBody* solid = RunOperator(QRVCreateTopPrism(factory, &thickData, skin, {0, 0, 1}, 0, 2));
    QRVFace* bottom = AtHeight(*solid, 0);
    QRVFace* top = AtHeight(*solid, 2);
    QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top);
    if (!folded) {
      flatMap = QRVCreateMapContainer(factory)->CreateMapTransformation(QRVMapRigidType);
      flatMap->Attach(top);
    }
    ReportResult(feature, view, solid, std::move(thick));
  }

  void BuildLater(QRVISpecObject* feature) {
    QRVGeoFactory* factory = part.Factory();
    QRVBody* input = Body(QRVStorage(feature, QRVFoldedView, "input"));
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData data(nullptr, journal.get());
    const std::unique_ptr<QRVDynTransformation> move(
        QRVCreateDynTransformation(factory, &data, input, QRVMathTransformation(shift)));
    move->Run();
    QRVBody* result = move->GetResult();
    QRVSmBody(result, nullptr).ReportTopBottom(input, journal.get());
    if (turnOver) QRVSmBody(result, nullptr).InverseTopBottomFaces();

    QRVFace* top = AtHeight(*input, 2);
    QRVFace* bottom = AtHeight(*input, 0);
    const QRVMathTransformation lift(QRVMathVector(0, 0, 10));
    QRVBody* stored = factory->CreateBody();
    for (QRVDomain* domain : result->GetDomains()) stored->AddDomain(*domain);
    QRVShell* shell = stored->CreateShell();
    for (QRVFace* source : {top, bottom}) {
      QRVBody* single = factory->CreateBody();
      QRVShell* alone = single->CreateShell();
      alone->AddCell(*source, 1);
      single->AddDomain(*alone);
      const std::unique_ptr<QRVDynTransformation> copy(
          QRVCreateDynTransformation(factory, &quiet, single, lift));
      copy->Run();
      auto* image = static_cast<QRVFace*>(copy->GetImage(source));
      shell->AddCell(*image, 1);
      if (source == top) {
        journal->Report(QRVKBWJournal::Modification, top, image);
        QRVSmExtractTools::SetFaceType(image, QRVSmBottomFace);
      } else
        journal->ReportCreation({}, image);
    }
    stored->AddDomain(*shell);
    Report(QRVStorage(feature, QRVFoldedView, "result"), stored, std::move(journal));
  }

  static QRVFace* AtHeight(const QRVBody& body, double z) {
    for (QRVCell* face : body.GetAllCells(2)) {
      const QRVMathBox box = face->GetBoundingBox();
      if (std::fabs(box.GetLow().GetZ() - z) < 1e-9 && std::fabs(box.GetHigh().GetZ() - z) < 1e-9)
        return static_cast<QRVFace*>(face);
    }
    return nullptr;
  }

  QRVTopData quiet;
};
