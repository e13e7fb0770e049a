// The nesting's builds in both views. The flat pattern is the master: its build lays the copies out on
// the sheet, values the number of copies and the ratio into the nesting's parameters, gives the sheet
// feature its outline and keeps the copies' transformations and numbers, with the creations of their
// faces, for the folded view, whose build applies the same transformations to the folded body. Each view's
// result is the copies alone, typed, linked and labelled as the part's faces, one label per copy and face
// in both views.
#pragma once

#include "QRVEZLPNestingBuildToolAdapter.h"
#include "QRVISpecObject.h"
#include "QRVIZLPNestingPreview.h"

// The extensions that the builds answer on, flat and folded.
inline constexpr const char* QRVVrnNestingFlatExtension = "QRVZLPNesting_ExtFP";
inline constexpr const char* QRVVrnNestingFoldedExtension = "QRVZLPNesting_ExtFD";

class QRV_EXPORT QRVVrnNestingBuild : public QRVEZLPNestingBuildToolAdapter, public virtual QRVIBuild {
  QRV_CLASS(QRVVrnNestingBuild, QRVEZLPNestingBuildToolAdapter)
 public:
  // The view's result, or throws the update error stored on the nesting.
  HRESULT Build() override;

 protected:
  // The flat layout, its parameters, the sheet's outline and the data kept for the folded view.
  virtual HRESULT BuildFlat();
  // The folded copies by the transformations that the flat build kept.
  virtual HRESULT BuildFolded();
  // A linked axis system that is none: "QRVZLPNestingError_ERR_0006"; with the grain constraint, a linked
  // grain that is no direction: "QRVZLPNestingError_ERR_0012".
  HRESULT CheckLinks();
  // The result of the view reported on its result storage, from the input, with the journal given.
  HRESULT ReportViewResult(QRVBody* result, QRVKBWJournalList* journal);
  // The sheet feature's body: the outline.
  HRESULT ReportSheet(QRVBody* outline);
  // The update error of a failure, stored on the nesting and thrown.
  void Fail(HRESULT code);

  QRVSoftwareConfiguration_var _configuration;
};

// The criteria preview of a nesting: one layout per criterion, none written into the feature. The five
// lists are emptied first; the counts and ratios are those of each slot.
class QRV_EXPORT QRVVrnNestingCriteriaPreview : public QRVEZLPNestingBuildToolAdapter,
                                                public virtual QRVIZLPNestingPreview {
  QRV_CLASS(QRVVrnNestingCriteriaPreview, QRVEZLPNestingBuildToolAdapter)
 public:
  HRESULT ComputeCriteriaPreview(QRVRawCollint& criteria, QRVListPtrQRVBody& bodies, QRVRawCollint& counts,
                                 QRVRawColldouble& ratios, QRVRawCollint& codes) override;
};
