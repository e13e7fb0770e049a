// The base of the view builds that keep their own sheet data: the feature, its configuration, the
// part's thickness, the journal of the step, the faces of the result to type and link, and the bodies to
// report. The first of the feature's two listed extensions is the master. `Build` runs Init, the shape
// and the result step, throws the update error of the first failure and stores a new configuration on
// the feature after a successful build.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMfErrUpdate.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRVCell;
class QRVFace;
class QRVIZLPTransformation;
QRV_HANDLE(QRVIZLPTransformation);

using QRVListPtrQRVFace = QRVList<QRVFace*>;
using QRVListPtrQRVCell = QRVList<QRVCell*>;
using QRVListValQRVUnicodeString = QRVList<QRVUnicodeString>;

class QRV_EXPORT QRVZLPBaseBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVZLPBaseBuild, QRVBaseUnknown)
 public:
  QRVZLPBaseBuild();
  ~QRVZLPBaseBuild() override;

  // The code of the result step, or throws the update error stored on the feature.
  HRESULT Build() override;
  // The master or slave step, then its report.
  virtual HRESULT BuildShape();
  virtual HRESULT BuildMasterShape();
  virtual HRESULT BuildSlaveShape();
  virtual HRESULT BuildResult();
  virtual HRESULT BuildMasterResult();
  virtual HRESULT BuildSlaveResult();
  // Binds the feature and reads its configuration, the part's thickness and the model resolution.
  virtual HRESULT Init();
  virtual HRESULT ReportShape();
  // Lets go of the per-build references and empties the face and cell lists.
  virtual void Clean();

  HRESULT ReportResult();
  // The update error of a failure, stored on the feature.
  QRVMfErrUpdate_var GetLastError(const HRESULT& code);
  void SetReportTransformation(const unsigned char& flag);

 protected:
  QRVISpecObject_var _extension;
  QRVISpecObject_var _feature;
  QRVIContainer_var _container;
  QRVSoftwareConfiguration_var _configuration;
  QRVGeoFactory_var _factory;
  QRVString _extensionId;
  QRVIUpdateError_var _updateError;
  QRVIZLPTransformation_var _transformation;
  double _thickness = -1.0;
  double _resolution = -1.0;
  QRVBody* _shapeBody = nullptr;
  QRVBody* _resultBody = nullptr;
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVListPtrQRVFace _bottomLinkedFaces;
  QRVListPtrQRVFace _topLinkedFaces;
  QRVListPtrQRVFace _bottomOnlyFaces;
  QRVListPtrQRVFace _topOnlyFaces;
  QRVISpecObject_var _reportFeature;
  QRVListValQRVBaseUnknown_var _specs;
  QRVListValQRVBaseUnknown_var _noCopySpecs;
  QRVListValQRVUnicodeString _keys;
  QRVListValQRVUnicodeString _noCopyKeys;
  unsigned char _reportTransformation = 1;
  QRVListPtrQRVCell _cells;
  int _storeConfiguration = 0;

 private:
  HRESULT IsMasterExtension(bool& master) const;
  void EmptyReportLists();
};

// A view build that thickens a skin into the sheet result: the skin is offset between 0 and the
// thickness times a side factor, the thick faces of both sides are kept for the face typing, and the
// journal tells that the skin cells gave way to them.
class QRV_EXPORT QRVZLP_GenericThickenBuild : public QRVZLPBaseBuild {
  QRV_CLASS(QRVZLP_GenericThickenBuild, QRVZLPBaseBuild)
 public:
  HRESULT BuildMasterShape() override;
  HRESULT BuildSlaveShape() override;
  HRESULT BuildMasterResult() override;
  HRESULT BuildSlaveResult() override;
  virtual HRESULT BuildThickenShape();

  // The caller deletes the top data made for the thickening; it holds the build's journal.
  HRESULT BuildThickenResult(QRVTopData** topData, double& offset1, double& offset2, QRVBody_var skin,
                             int& noSimplify, QRVBody_var& result);
  // Offsets 0 and side x thickness, side +1 or -1.
  HRESULT BuildThickenResult(QRVTopData** topData, QRVBody_var skin, QRVBody_var& result, int side);
  HRESULT BuildThickenResult(QRVTopData** topData, QRVBody_var skin, int& noSimplify, QRVBody_var& result,
                             int side);
};
