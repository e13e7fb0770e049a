// What one build of a corner relief works on: the feature and its profile, the sheet of the view, the
// relief shape on its skin, the cut sheet, and the journals and top data of the shape and of the cut.
//
// A record is made on the stack for one build and destroyed at its end. The destructor releases the
// interfaces and the configuration it holds and deletes the two top data; the journals belong to the
// build that made them.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"

class QRVISmCornerRelief;
class QRVISmReliefProfile;
class QRVIZLPBaseComponent;
class QRVKBWJournalList;
class QRVSoftwareConfiguration;
struct QRVTopData;

class QRV_EXPORT QRVSm_CornerRelief_BuildData {
 public:
  QRVSm_CornerRelief_BuildData();
  QRVSm_CornerRelief_BuildData(const QRVSm_CornerRelief_BuildData&) = delete;
  QRVSm_CornerRelief_BuildData& operator=(const QRVSm_CornerRelief_BuildData&) = delete;
  virtual ~QRVSm_CornerRelief_BuildData();

  // The corner relief (the extended feature of the view extension), with a reference held.
  QRVISpecObject* feature = nullptr;
  QRVISmCornerRelief* cornerRelief = nullptr;
  // Gives the input result, the output result and the shape storage of each view.
  QRVIZLPBaseComponent* baseComponent = nullptr;
  QRVGeoFactory_var geoFactory;
  QRVBaseUnknown_var container;
  // With a reference held.
  QRVSoftwareConfiguration* configuration = nullptr;
  QRVISpecObject_var profileSpec;
  QRVHandle<QRVISmReliefProfile> profile;
  // 1 flat pattern, 2 folded view.
  int definitionView = 0;
  QRVBody_var profileBody;
  QRVISpecObject_var resultInSpec;
  QRVBody_var resultInBody;
  QRVISpecObject_var resultOutSpec;
  QRVISpecObject_var otherShapeSpec;
  QRVBody_var otherShapeBody;
  // Wire domains lying on the skin.
  QRVBody_var reliefShape;
  QRVBody_var result;
  QRVBody_var otherResultInBody;
  QRVBody_var skin;
  double thickness = 0.0;
  // Journal A, of the relief shape; journal B, of the cut. Not owned.
  QRVKBWJournalList* shapeJournal = nullptr;
  QRVKBWJournalList* resultJournal = nullptr;
  // Owned.
  QRVTopData* shapeTopData = nullptr;
  QRVTopData* resultTopData = nullptr;
  unsigned char isFolded = 0;
  // 1 or -1.
  int orientation = 0;
  // The side passed to the skin extraction: 1 the bottom skin, -1 the top one.
  int skinSide = 0;
};
