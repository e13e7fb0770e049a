// What both view builders of a hopper between two profiles start from: the part's geometry factory and
// thickness, the hopper's configuration and its inputs. The shape body they make belongs to the factory.
#pragma once

#include "QRVGeoFactory.h"
#include "QRVIContainer.h"
#include "QRVISmHopper.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmHopperExt {
 public:
  QRVSmHopperExt(QRVIContainer_var& container, QRVISmHopper* hopper, QRVKBWJournalList* journal);
  QRVSmHopperExt(const QRVSmHopperExt&) = delete;
  QRVSmHopperExt& operator=(const QRVSmHopperExt&) = delete;
  virtual ~QRVSmHopperExt();
  virtual long BuildShape() = 0;

  // The factory, thickness, configuration and the hopper's six inputs; 0 or the failing code.
  long Initialize();
  // Nothing is kept between builds.
  void Clean() {}
  QRVKBWJournalList* GetShapeJournal() const { return _journal; }
  QRVBody* GetShapeBody() const { return _shapeBody; }

 protected:
  static void InsertJournal(QRVKBWJournalList* journal, QRVKBWJournalList* target);
  HRESULT GetGeoFactoryAndThickness();
  HRESULT RetrieveInputAttributes();
  // Whether the first point lies inside the first starting edge, away from both its ends.
  unsigned char GetClosingFaceState(QRVVertex* firstPoint, QRVEdge* firstEdge) const;

  QRVISpecObject_var _firstProfile;
  QRVISpecObject_var _secondProfile;
  QRVISpecObject_var _firstPoint;
  QRVISpecObject_var _secondPoint;
  QRVISmHopper_var _hopper;
  QRVISpecObject_var _hopperSpec;
  QRVGeoFactory_var _factory;
  QRVBody* _shapeBody = nullptr;
  QRVSoftwareConfiguration_var _configuration;
  int _configurationStatus = 0;
  QRVKBWJournalList* _journal = nullptr;
  QRVIContainer_var _container;
  double _thickness = 0;
  int _hopperType = 0;
  int _fixedSideType = 0;
};
