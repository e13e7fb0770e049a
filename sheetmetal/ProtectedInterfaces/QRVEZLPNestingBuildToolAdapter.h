// The geometric work of the nesting feature in each view, as a base of its view extensions.
//
// The flat build lays copies of the part's flat pattern out on the sheet with the nesting operator and
// gives back the nested body, the copy transformations with the numbers that name each copy, the ratio,
// the results of the three criteria of a preview and the sheet's outline. The folded build applies the
// same transformations to the folded body, so that both views show one layout. Both carry the
// sheet-metal attributes of the part's faces onto the copies.
//
// The extension reaches its feature through its implementation object; the derived builds choose the
// mode and may override the sheet of a standard, the thickness and the point that numbers the copies.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVIZLPNesting.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVSmTransformationBuildTools.h"
#include "QRVString.h"

class QRVTopData;

QRV_LIST_VAL(QRVMathTransformation);

// The views of the nesting's two extensions.
inline constexpr const char* QRVZLPNestingFlatView = "MfUnfoldedView";
inline constexpr const char* QRVZLPNestingFoldedView = "MfDefault3DView";

class QRV_EXPORT QRVEZLPNestingBuildToolAdapter : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVEZLPNestingBuildToolAdapter, QRVBaseUnknown)
 public:
  QRVEZLPNestingBuildToolAdapter();
  ~QRVEZLPNestingBuildToolAdapter() override;

  // The nested flat body. Mode 0 or less is a full build (reports and sheet outline); mode 2 a preview of
  // the three criteria, whose slots fill the five per-criterion lists; any other mode gives the body and
  // the numbers only. The outputs are emptied first; a failure gives the operator's error when it names
  // one, else "QRVZLPNestingError_ERR_0005".
  virtual HRESULT ComputeFPBody(QRVTopData& topData, int mode, QRVBody_var& partBody, QRVBody_var& result,
                                int& count, double& ratio, QRVListValQRVMathTransformation& transformations,
                                QRVRawCollint& kinds, QRVRawCollint& firstNumbers,
                                QRVRawCollint& secondNumbers, QRVListPtrListPOfQRVFace* firstFaceLists,
                                QRVListPtrListPOfQRVFace* secondFaceLists, QRVRawCollint& criteria,
                                QRVListPtrQRVBody& criterionBodies, QRVRawCollint& criterionCounts,
                                QRVRawColldouble& criterionRatios, QRVRawCollint& criterionCodes,
                                QRVTopData& sheetTopData, QRVBody_var& sheet);
  // The folded copies: the part body of this view patterned by the given transformations, each copy named
  // by its numbers. In mode 0 or less the attributes are reported and the copies paired with those of the
  // other view through the journal given; the journal of the operation is then handed over.
  virtual HRESULT ComputeFDBody(QRVTopData& topData, int mode,
                                const QRVListValQRVMathTransformation& transformations,
                                const QRVRawCollint& kinds, const QRVRawCollint& firstNumbers,
                                const QRVRawCollint& secondNumbers, QRVKBWJournalList* otherViewJournal,
                                QRVBody_var& partBody, QRVBody_var& result,
                                QRVListPtrQRVIMapTransformation& maps,
                                QRVListPtrListPOfQRVFace* firstFaceLists,
                                QRVListPtrListPOfQRVFace* secondFaceLists, QRVKBWJournalList*& journal);
  // Releases the factory.
  virtual void Clean();
  // Finds the feature, its nesting interface, the views' input features, the part body and the factory.
  virtual HRESULT Init();
  // 1 for the first of the feature's two extensions, 0 for the second; E_FAIL for neither.
  virtual HRESULT IsMasterExtension(unsigned char& master);
  // 1 for the extension of the folded view.
  virtual HRESULT IsFoldedExtension(unsigned char& folded);
  // None here: 0 and 0 with "QRVZLPNestingError_ERR_0002".
  virtual HRESULT GetSheetDimensionFromStandard(const QRVUnicodeString& name, double& x, double& y);
  // The part's thickness, 1 when it cannot be read.
  virtual HRESULT GetThickness(double& thickness);
  // No point here (flag 0): the copies are numbered by the images of the origin.
  virtual HRESULT GetPointToComputeJournalInfos(unsigned char& flag, QRVMathPoint& point);
  // The sheet's outline: the closed polyline of its four corners.
  virtual HRESULT ComputeSheetBoundaries(QRVTopData& topData, const QRVMathAxis& axis, double x, double y,
                                         QRVBody_var& outline);

  // The state found by Init.
  const QRVISpecObject_var& GetNestingFeature() const { return _nestingFeature; }
  const QRVISpecObject_var& GetExtension() const { return _extension; }
  const QRVIZLPNesting_var& GetNesting() const { return _nesting; }
  const QRVISpecObject_var& GetInputFeature() const { return _inputFeature; }
  const QRVISpecObject_var& GetOtherViewInputFeature() const { return _otherInputFeature; }
  QRVBody* GetPartBody() const { return _partBody.Get(); }
  QRVGeoFactory* GetFactory() const { return _factory; }
  const QRVString& GetExtensionId() const { return _extensionId; }
  bool GetMasterFlag() const { return _master != 0; }
  bool GetFoldedFlag() const { return _folded != 0; }
  // The view of this extension and the other one.
  const char* CurrentView() const { return _folded ? QRVZLPNestingFoldedView : QRVZLPNestingFlatView; }
  const char* OtherView() const { return _folded ? QRVZLPNestingFlatView : QRVZLPNestingFoldedView; }

 protected:
  // One transformation pointer and one journal info per transformation: kind 2 merges the infos of its
  // two numbers, any other kind is the info of its first number; missing entries are kind 1 and 0. The
  // infos are new and the caller's.
  static void FormatList(const QRVListValQRVMathTransformation& transformations, const QRVRawCollint& kinds,
                         const QRVRawCollint& firstNumbers, const QRVRawCollint& secondNumbers,
                         QRVListPtrQRVMathTransformation& pointers, QRVListPtrQRVKBWJournalInfo& infos);
  // 0 when a body of several pieces may be nested: they are the copies of an earlier nesting, with only
  // features that move, copy or mirror their input between the two; else "QRVZLPNestingError_ERR_0018".
  HRESULT CheckPreviousFeaturesForMultiDomains();
  // The nesting's fixed face in this view; "QRVZLPNestingError_ERR_0004" without the nesting.
  HRESULT GetPartBodyFixedFace(QRVFace_var& face);
  // The part's grain in this view, (1, 0, 0) by default; "QRVZLPNestingError_ERR_0003" without the
  // nesting.
  HRESULT GetPartBodyGrainDirection(QRVMathDirection& direction);

  QRVISpecObject_var _nestingFeature;
  QRVISpecObject_var _extension;
  QRVIZLPNesting_var _nesting;
  QRVISpecObject_var _inputFeature;
  QRVBody_var _partBody;
  QRVISpecObject_var _otherInputFeature;
  QRVGeoFactory* _factory = nullptr;
  QRVString _extensionId;
  unsigned char _master = 0;
  unsigned char _folded = 0;
};

// The input error of the nesting's catalogue for the key, as a failing code.
QRV_EXPORT HRESULT QRVZLPNestingBuildError(const char* key);
