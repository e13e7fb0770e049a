// What a build that derives from no build base gathers at its start: the feature, its containers, the
// part's geometry factory, the feature's configuration and a fresh top data with its journal.
#pragma once

#include <memory>

#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmBuildDataMembers {
 public:
  // With the flag, a configuration that is new is stored on the feature at once.
  explicit QRVSmBuildDataMembers(const unsigned char& storeConfiguration = 0);
  QRVSmBuildDataMembers(const QRVSmBuildDataMembers&) = delete;
  QRVSmBuildDataMembers& operator=(const QRVSmBuildDataMembers&) = delete;
  virtual ~QRVSmBuildDataMembers();

  HRESULT InitDataMembers(const QRVISpecObject_var& feature);
  // Ends the top data, and its journal unless a report has taken it over.
  void ClearData();

  QRVSoftwareConfiguration* GetConfig() const { return _configuration.Get(); }
  QRVGeoFactory_var GetGeoFactory() const { return _factory; }
  QRVIContainer_var GetFeatContainer() const { return _featureContainer; }
  QRVIContainer_var GetBrepContainer() const { return _brepContainer; }
  QRVISpecObject_var GetFeatureSpec() const { return _feature; }
  QRVTopData* GetTopData() const { return _topData.get(); }

 protected:
  // Ends the top data only; its journal lives on.
  void RemoveTopData();

 private:
  QRVSoftwareConfiguration_var _configuration;
  QRVGeoFactory_var _factory;
  QRVIContainer_var _featureContainer;
  QRVIContainer_var _brepContainer;
  std::unique_ptr<QRVTopData> _topData;
  QRVISpecObject_var _feature;
  unsigned char _storeConfiguration;
};

class QRV_EXPORT QRVSmBuildExtensionDataMembers : public QRVSmBuildDataMembers {
 public:
  using QRVSmBuildDataMembers::QRVSmBuildDataMembers;

  // Binds the extension, clears its update error and gathers the data of its feature.
  HRESULT InitDataMembersInExtension(QRVBaseUnknown* extension);
  QRVISpecObject* GetExtensionSpec() const { return _extension.Get(); }

 private:
  QRVISpecObject_var _extension;
};
