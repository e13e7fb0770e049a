// Steps that the builds of the naming tests share: running an operator and storing its body through a
// report.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVTestPart.h"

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

inline QRVBody* Body(QRVISpecObject* storage) { return QRVIGeometricalElement_var(storage)->GetBodyResult(); }
