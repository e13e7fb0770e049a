// The feature container of one part: the registry of its objects, their persistent numbers, the clock
// of edits, the part's state and its views.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QRVDocument.h"
#include "QRVGeoFactory.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVSpecObjectImpl.h"
#include "QRVStartUps.h"

// What the part and its bodies share about views.
struct QRVViewState {
  std::vector<std::string> registered;
  std::vector<std::string> inactive;
  std::string current;
};

class QRV_EXPORT QRVFeatureContainer : public virtual QRVIContainer,
                                       public virtual QRVIPrtContainer,
                                       public virtual QRVICatalogManager,
                                       public virtual QRVIMfSynchroFailureReportMng,
                                       public virtual QRVIMfSynchroFailureReport,
                                       public virtual QRVILinkableObject,
                                       public virtual QRVIUserId {
  QRV_CLASS(QRVFeatureContainer, QRVBaseUnknown)
 public:
  QRVFeatureContainer();
  ~QRVFeatureContainer() override;
  QRVMetaClass* GetLateType() const override;

  // The container of objects that belong to no part.
  static QRVFeatureContainer& Volatile();
  static QRVFeatureContainer* From(QRVBaseUnknown* object);

  // QRVIContainer
  const char* GetContainerType() override { return "QRVFeatCont"; }
  void Close() override;

  // QRVIPrtContainer
  QRVISpecObject_var GetPart() override;
  QRVGeoFactory* GetGeometricContainer() override { return _geometry.Get(); }
  // The factory's build records then serve the updates.
  void SetGeometricContainer(QRVGeoFactory* factory) override;
  std::uint64_t GetClock() override { return Clock(); }
  std::uint64_t GetSerial() override { return Serial(); }

  // QRVILinkableObject, QRVIUserId
  QRVDocument* GetDocument() override { return _document; }
  void SetDocument(QRVDocument* document) { _document = document; }
  // A container made on its own is the root of a document of its own.
  void MakeDocument();
  HRESULT SetId(const QRVUnicodeString& id) override {
    _userId = id;
    return S_OK;
  }
  QRVUnicodeString GetId() override { return _userId; }

  // QRVICatalogManager
  QRVICatalog_var OpenCatalog(const char* fileName) override;

  // Warnings
  void AddFailure(QRVBaseUnknown* feature, const QRVUnicodeString& text) override;
  void RemoveFailures(QRVBaseUnknown* feature) override;
  int GetFailureCount() override { return static_cast<int>(_failures.size()); }
  QRVISpecObject_var GetFailureFeature(int position) override;
  QRVUnicodeString GetFailureText(int position) override;

  // Objects.
  QRVSpecRef Instantiate(const char* type, const char* name);
  QRVSpecObjectImpl* StartUp(const char* type);
  int Register(QRVSpecObjectImpl* object);
  void Unregister(QRVSpecObjectImpl* object);
  QRVSpecObjectImpl* Find(int number) const;
  // Every object that has not been deleted, in the order of creation.
  std::vector<QRVSpecRef> AllObjects() const;
  std::string NewAlias(const char* type);

  // The clock of edits and updates. Every tick but the stamp of a finished update counts as an edit.
  std::uint64_t Tick() {
    ++_edits;
    return ++_clock;
  }
  // The stamp of an update that the engine has just finished, on a feature that it found out of date.
  std::uint64_t TickUpdated() { return ++_clock; }
  // The clock without a tick: it moves on with every edit and every finished build.
  std::uint64_t Clock() const { return _clock; }
  // The number of edits: what moves it may have put any feature out of date, which a finished update
  // does not.
  std::uint64_t Edits() const { return _edits; }
  // Unique among the containers of the process, also those that have gone.
  std::uint64_t Serial() const { return _serial; }

  // The part.
  void MakePart();
  QRVSpecObjectImpl* Part() const { return _part.Get(); }
  QRVSpecObjectImpl* MainBody() const { return _mainBody.Get(); }
  QRVSpecObjectImpl* CurrentFeature() const { return _current.Get(); }
  void SetCurrentFeature(QRVSpecObjectImpl* feature) { _current = QRVHold(feature); }
  QRVSpecObjectImpl* DefaultValues();
  // The part's "QRVSheetMetalRootParameters" feature, or null.
  QRVSpecObjectImpl* SheetMetalParameters() const;
  QRVViewState& Views() { return _views; }
  // The view in which a feature created now is built first.
  std::string CreationViewFor(const char* type) const;

  // The update.
  QRVSpecObjectImpl* BeingBuilt() const { return _beingBuilt.empty() ? nullptr : _beingBuilt.back(); }
  std::vector<QRVSpecObjectImpl*>& BuildStack() { return _beingBuilt; }
  int& UpdateDepth() { return _updateDepth; }
  QRVIBuildRecorder* Recorder() const { return _recorder.get(); }
  void SetRecorder(std::unique_ptr<QRVIBuildRecorder> recorder) { _recorder = std::move(recorder); }

 private:
  struct Failure {
    QRVSpecRef feature;
    QRVUnicodeString text;
  };

  std::uint64_t _clock = 1;
  std::uint64_t _edits = 0;
  int _lastNumber = 0;
  std::map<int, QRVSpecObjectImpl*> _objects;
  std::map<std::string, int> _aliasCounts;
  std::map<std::string, QRVSpecRef, std::less<>> _startUps;
  QRVSpecRef _part;
  QRVSpecRef _mainBody;
  QRVSpecRef _current;
  QRVSpecRef _defaultValues;
  QRVViewState _views;
  QRVHandle<QRVGeoFactory> _geometry;
  std::unique_ptr<QRVIBuildRecorder> _recorder;
  inline static std::uint64_t _containers = 0;
  std::uint64_t _serial = ++_containers;
  std::vector<Failure> _failures;
  std::vector<QRVSpecObjectImpl*> _beingBuilt;
  int _updateDepth = 0;
  QRVDocument* _document = nullptr;
  QRVDocument_var _ownDocument;
  QRVUnicodeString _userId;
};
