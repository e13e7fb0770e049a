// The worker of one view build of a hole. The extension of the hole's creation view (the defining one)
// draws the circles on the sheet's skin; the other (the dual one) maps those circles into its own view.
// Each then cuts its sheet through the thickness along them and reports its shape and its result.
//
// A caller constructs it, may set the preview mode, runs Initialize, Build and SetProcReport, each only
// when the one before succeeded, and destroys it.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVIContainer.h"
#include "QRVIZLPHole.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRVFace;
class QRVGeoFactory;

class QRV_EXPORT QRVSmHoleBuild {
 public:
  QRVSmHoleBuild(const QRVIContainer_var& container, QRVIZLPHole* hole, const char* extensionName);
  QRVSmHoleBuild(const QRVSmHoleBuild&) = delete;
  QRVSmHoleBuild& operator=(const QRVSmHoleBuild&) = delete;
  virtual ~QRVSmHoleBuild();

  void ActivePreviewContext() { _preview = 1; }
  HRESULT Initialize();
  HRESULT Build();
  HRESULT SetProcReport();

  QRVBody* GetExtractBody() const { return _skin; }
  QRVBody* GetShapeBody() const { return _shape; }
  bool IsThereAnIntersection() const { return _intersection != 0; }
  unsigned char ProjectionKO() const { return _projectionFailed; }
  QRVBody* GetResultBody() const { return _result; }

  HRESULT BuildShape();
  HRESULT ExtractSkin();
  HRESULT SetProfile(QRVBody*& profile);
  HRESULT SetShapeProcReport(QRVISpecObject_var& shapeFeature);
  HRESULT SetResultProcReport(const QRVISpecObject_var& shapeFeature);
  virtual HRESULT BuildDualShape();

 protected:
  double CalcHoleRadius() const;
  HRESULT ComputeExtractBody(int side);
  HRESULT ExtractSupportFaceType(const QRVISpecObject_var& support, int& type) const;
  HRESULT GetSupportFaceForHole(QRVFace*& face) const;
  QRVBody* GetSupportForProjection(bool& owned) const;
  bool IsFoldedHole() const;
  bool IsUnfoldedHole() const;
  HRESULT ComputeContainerBodyForMapping(const QRVISpecObject_var& source, QRVBody*& container) const;
  HRESULT ComputeTargetBodyForMapping(const QRVISpecObject_var& source, const QRVISpecObject_var& destination,
                                      QRVBody* container, QRVBody*& target) const;

 private:
  const char* OwnView() const;
  const char* OtherView() const;
  bool IsDefining() const;
  QRVString CreationView() const;
  QRVISpecObject_var ViewFeature(const char* view, int role) const;
  QRVUnicodeString Alias() const;
  HRESULT HoleFailure(const char* key, bool withDiagnostic = true) const;
  HRESULT CheckSelfIntersection();
  HRESULT CutSheet();
  HRESULT AssembleMappedDomains();
  HRESULT SupportFaceTypeFromProfile(QRVBody* container);

  QRVIContainer_var _container;
  QRVString _extensionName;
  QRVIZLPHole_var _hole;
  QRVSoftwareConfiguration_var _configuration;
  QRVGeoFactory* _factory = nullptr;
  unsigned char _projectionFailed = 0;
  unsigned char _disassembled = 0;
  QRVBody* _profile = nullptr;
  QRVBody* _inputBody = nullptr;
  QRVBody* _skin = nullptr;
  QRVBody* _shape = nullptr;
  QRVBody* _otherShape = nullptr;
  QRVBody* _result = nullptr;
  unsigned char _intersection = 0;
  std::unique_ptr<QRVKBWJournalList> _shapeJournal;
  std::unique_ptr<QRVKBWJournalList> _resultJournal;
  int _storeFlag = 0;
  short _level = -1;
  QRVISpecObject_var _inputFeature;
  QRVISpecObject_var _outputFeature;
  QRVISpecObject_var _otherShapeFeature;
  QRVISpecObject_var _holeFeature;
  unsigned char _preview = 0;
  double _resolution = -1;
  double _thickness = -1;
  short _sideFactor = -1;
  int _supportFaceType = 0;
  QRVBody_var _bodyBeforeDisassembly;
};
