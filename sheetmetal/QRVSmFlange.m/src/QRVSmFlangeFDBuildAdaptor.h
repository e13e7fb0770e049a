// The build of a flange in the folded view: its inputs are checked, its wall is swept, its shape faces are
// marked, the sheet is cut and thickened with the wall, and the shape and result reports of the view are
// written. Any failure becomes an update error stored on the flange and thrown.
#pragma once

#include <memory>

#include "QRVISmFlange.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSmOwnedBody.h"

// The flange's sheet-metal software level; 0 without a configuration.
QRV_EXPORT short FlangeLevel(const QRVISpecObject_var& feature);

class QRV_EXPORT QRVSmFlangeFDBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFlangeFDBuildAdaptor, QRVBaseUnknown)
 public:
  QRVSmFlangeFDBuildAdaptor() = default;
  // A build owns the guide and reference bodies it makes until its Clean: a copy would remove them twice.
  QRVSmFlangeFDBuildAdaptor(const QRVSmFlangeFDBuildAdaptor&) = delete;
  QRVSmFlangeFDBuildAdaptor& operator=(const QRVSmFlangeFDBuildAdaptor&) = delete;
  ~QRVSmFlangeFDBuildAdaptor() override;

  HRESULT Build() override;
  virtual HRESULT Clean();
  virtual HRESULT Unused() { return E_NOTIMPL; }

  HRESULT ValidateInputs();

 private:
  void BuildSteps(const QRVISpecObject_var& feature, const QRVISmFlange_var& flange);
  void CheckCanonical(const QRVISmFlange_var& flange) const;
  HRESULT PutAttributeInShapeFaces(QRVKBWJournalList* journal);
  HRESULT SetAndRunOldTechnoFlangeOperator(QRVBody_var& limit1, QRVBody_var& limit2, QRVTopData* topData);
  void RunSweepOperator(const QRVISmFlange_var& flange, const QRVBody_var& limit1, const QRVBody_var& limit2,
                        QRVTopData* topData);
  void ExtractOldReference(const QRVISmFlange_var& flange, QRVTopData* topData, double& first,
                           double& second);
  int Orientation(const QRVISmFlange_var& flange) const;
  void TakeReference(QRVBody* skin);
  static QRVListPtrQRVCell GuideCells(const QRVISmFlange_var& flange);

  short _level = 1;
  short _flangeModificationLevel = 1;
  QRVListPtrQRVCell _lyingOnEdges;
  QRVRawCollint _lyingOnSides;
  short _relativeOrientation = 2;
  QRVISpecObject_var _inputFeature;
  QRVISpecObject_var _profile;
  QRVISpecObject_var _flangeFeature;
  QRVGeoFactory_var _factory;
  QRVBody_var _inputBody;
  QRVBody_var _guideBody;
  QRVBody_var _profileBody;
  QRVBody_var _sweepResult;
  QRVBody_var _reference;
  // The guide body and the reference skin are made for one build and removed by its Clean; their cells
  // are the sheet's, which stay.
  QRVSmOwnedBody _ownedGuide;
  QRVSmOwnedBody _ownedReference;
};
