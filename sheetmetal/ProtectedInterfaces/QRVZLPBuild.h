// The base of the view builds of extension-based sheet features. `Build` binds the build to its
// extension and feature, runs the initialisation, shape and result steps in a protected frame, turns a
// failure into an update error stored on the feature and throws it. The shape and result steps run the
// master or the slave variant, as the extension's view attribute says, and report what they make.
#pragma once

#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVString.h"

class QRVBody;
class QRVZLPCheckManager;
class QRVIZLPReplayRecorder;

using QRVListValQRVUnicodeString = QRVList<QRVUnicodeString>;

class QRV_EXPORT QRVZLPBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVZLPBuild, QRVBaseUnknown)
 public:
  QRVZLPBuild();
  ~QRVZLPBuild() override;

  // Always 0; a failure is thrown as the update error stored on the feature.
  HRESULT Build() override;

  virtual HRESULT CheckSpec(QRVZLPCheckManager& checks) const;
  virtual HRESULT CheckResult(QRVZLPCheckManager& checks) const;
  virtual bool ValidateResult() const;

  // The master or slave step, then the report of the view's shape storage (result storage).
  virtual HRESULT BuildShape();
  virtual HRESULT BuildResult();
  // What a derived build computes; E_FAIL here.
  virtual HRESULT BuildMasterShape(const QRVTopData& topData, QRVBody** body);
  virtual HRESULT BuildSlaveShape(const QRVTopData& topData, QRVBody** body);
  virtual HRESULT BuildMasterResult(const QRVTopData& topData, QRVBody** body);
  virtual HRESULT BuildSlaveResult(const QRVTopData& topData, QRVBody** body);

  virtual HRESULT Init();
  virtual HRESULT Clean();
  // The inputs that the next report names, and those stored with the result without copy.
  virtual HRESULT SetMySpecs(const QRVListValQRVBaseUnknown_var& specs);
  virtual HRESULT SetMyNoCopySpecs(const QRVListValQRVBaseUnknown_var& specs);
  // A build that is to be replayed says so and writes its inputs.
  virtual bool IsRecordable() const;
  virtual HRESULT WriteSpec(const QRVISpecObject_var& input, QRVISpecObject_var& output) const;

  // Between Init and Clean: no reference is added.
  QRVISpecObject* GetExtendedFeature() const { return _extendedFeature.Get(); }
  QRVISpecObject* GetCurrentExtension() const { return _currentExtension.Get(); }
  QRVISpecObject* GetResultIN() const { return _resultIn.Get(); }
  // The geometry factory of the part that holds the current extension, or null.
  QRVGeoFactory* GetGeoFactory() const;

  // Features that the update errors of this build object blame; each once.
  void AddSickFeature(const QRVISpecObject_var& feature);
  const QRVListValQRVISpecObject_var& GetSickFeatures() const { return _sickFeatures; }
  HRESULT Write(const QRVISpecObject_var&, const QRVISpecObject_var&) const { return S_OK; }
  // Pastes a copy of the source feature into the feature container of the destination.
  HRESULT DuplicateSpec(const QRVISpecObject_var& destination, const QRVISpecObject_var& source,
                        QRVISpecObject_var& copy) const;

 protected:
  void StartRecordTransaction(QRVIZLPReplayRecorder* recorder) const;
  void StopRecordTransaction(QRVIZLPReplayRecorder* recorder) const;

 private:
  enum class Step { Shape, Result };

  HRESULT _Init();
  HRESULT _Clean();
  QRVError_var _GetError(const HRESULT& code);
  HRESULT _IsMasterExtension() const;
  HRESULT _SetResultIN();
  QRVISpecObject_var _GetSpecObject(const char* attributeName) const;
  HRESULT RunStep(Step step);

  QRVISpecObject_var _extendedFeature;
  QRVISpecObject_var _currentExtension;
  QRVISpecObject_var _resultIn;
  short _builtOnFeature = 0;
  QRVListValQRVBaseUnknown_var _specs;
  QRVListValQRVBaseUnknown_var _noCopySpecs;
  QRVListValQRVUnicodeString _keys;
  QRVListValQRVUnicodeString _noCopyKeys;
  QRVListValQRVISpecObject_var _sickFeatures;
};
