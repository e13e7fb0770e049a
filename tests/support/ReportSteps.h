// Steps that the builds of test features share when their results must carry labels: running an
// operator, storing its body through a report, and making the cells that a profile would bring.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"

template <class Operator>
QRVBody* RunOperator(Operator* made) {
  std::unique_ptr<Operator> op(made);
  EXPECT_EQ(op->Run(), 0);
  return op->GetResult();
}

// Stores the body on the storage through a report whose journal the step fills.
inline void Report(QRVISpecObject* storage, QRVBody* body, std::unique_ptr<QRVKBWJournalList> journal,
                   QRVList<QRVBaseUnknown_var> inputs = {}) {
  QRVIMfProcReport_var report(storage);
  ASSERT_TRUE(report);
  report->CreateProcReport(nullptr, inputs);
  report->AddJournal(journal.release());
  report->StoreProcReport(body);
  report->EndProcReport();
}

// Stores the body as the feature's result in the view, through a report whose input is its shape there.
inline void ReportResult(QRVISpecObject* feature, const char* view, QRVBody* body,
                         std::unique_ptr<QRVKBWJournalList> journal) {
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(QRVStorage(feature, view, "shape").Get()));
  Report(QRVStorage(feature, view, "result"), body, std::move(journal), inputs);
}

// Reports the cells as made from nothing, told apart by the infos 1, 2, ... in turn, as the edges of a
// profile are.
template <class Cells>
void ReportNumbered(QRVKBWJournalList& journal, const Cells& cells) {
  int number = 0;
  for (QRVCell* cell : cells) {
    const QRVKBWJournalInfo info(++number);
    journal.ReportCreation({}, cell, &info);
  }
}

// The skin of the plane z = 0 within the limits, made from nothing: its face, when told, and its numbered
// border edges are reported as created.
inline QRVBody* NumberedSkin(QRVGeoFactory* factory, QRVKBWJournalList& journal, const QRVSurLimits& limits,
                             bool withFace) {
  QRVTopData data(nullptr, &journal);
  QRVBody* skin =
      RunOperator(QRVCreateTopSkin(factory, &data, factory->CreatePlane(QRVMathPlane()), &limits));
  if (!skin) return skin;
  if (withFace) journal.ReportCreation({}, skin->GetAllCells(2)[1]);
  ReportNumbered(journal, skin->GetAllCells(1));
  return skin;
}

// The copy of the feature's folded shape that a flat view takes as its own.
inline QRVBody* CopyOfFoldedShape(QRVGeoFactory* factory, QRVKBWJournalList& journal,
                                  QRVISpecObject* feature) {
  QRVTopData data(nullptr, &journal);
  return RunOperator(
      QRVCreateDynTransformation(factory, &data, QRVStoredBody(QRVStorage(feature, QRVFoldedView, "shape"))));
}

// Has the step build the feature in both views.
inline void BuildInBothViews(const char* feature, const QRVTestPart::Step& step) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) QRVTestPart::On(feature, view, step);
}

// A new test feature of the part, which the owner's member builds in both views.
template <class Owner>
QRVISpecObject_var AddBuiltInBothViews(QRVTestPart& part, const char* name, Owner* owner,
                                       void (Owner::*build)(QRVISpecObject*, const char*)) {
  QRVISpecObject_var feature = part.AddSheet(name);
  BuildInBothViews(name,
                   [owner, build](QRVISpecObject* built, const char* view) { (owner->*build)(built, view); });
  return feature;
}
