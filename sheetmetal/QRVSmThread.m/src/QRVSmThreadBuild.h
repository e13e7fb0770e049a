// One view build of a thread: its inputs are checked against the sheet, its faces found in the view's
// sheet and duplicated, and the duplicate becomes the thread's result in that view.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISmThread.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRVSmThreadBuild {
 public:
  QRVSmThreadBuild(QRVISmThread* thread, const char* extensionId);
  ~QRVSmThreadBuild();
  QRVSmThreadBuild(const QRVSmThreadBuild&) = delete;
  QRVSmThreadBuild& operator=(const QRVSmThreadBuild&) = delete;

  HRESULT Initialize();
  HRESULT Build();
  HRESULT BuildResult();

  HRESULT CheckInputs();
  HRESULT GetFacesInView(QRVListPtrQRVCell& faces);
  HRESULT CheckDualFaces(const QRVListPtrQRVCell& faces);
  HRESULT SetProcReport();
  bool IsFoldedExtension() const;
  bool IsUnfoldedExtension() const;

 private:
  QRVISmThread_var _thread;
  QRVISpecObject_var _threadFeature;
  QRVBody_var _resultBody;
  QRVBody_var _inputBody;
  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _journal;
  std::string _extensionId;
  bool _hasExtensionId = false;
  bool _creationView = true;
  QRVGeoFactory_var _factory;
  int _newConfiguration = 0;
  QRVISpecObject_var _resultIn;
  QRVISpecObject_var _resultOut;
  QRVISpecObject_var _otherResultIn;
};
