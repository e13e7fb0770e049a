// Corner reliefs on a real part: the wall 100 x 60 x 2 with R 4 and the flanges A on its edge x = 100
// and B on its edge y = 60, leg 20, bent up 90 degrees, both built. Reliefs are made through the feature
// factory as a host command makes them, on the part's sheet-metal parameters.
#pragma once

#include <gtest/gtest.h>

#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIZLP_Factory.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSheetPart.h"
#include "QRVSm_DefaultValues.h"
#include "StockParts.h"
#include "TwoFlangeCornerPart.h"

inline SheetPart MakeCornerPart() {
  SheetPart part = MakeTwoFlangeCorner();
  EXPECT_VOLUME(part.Flat(), 20813.261);
  EXPECT_VOLUME(part.Folded(), 20913.274);
  return part;
}

// The last-used values a part proposes for its next corner relief.
struct LastUsed {
  int mainType = 0;
  int predefinedType = 0;
  int autoCenter = 0;
  double radius = 0;
};

class CornerReliefTest : public SuitePartTest<MakeCornerPart> {
 protected:
  static SheetPart& Part() { return SuitePart(); }
  static QRVISpecObject_var Reference() { return Part().Host().Part(); }
  static QRVIZLP_Factory_var Factory() { return QRVIZLP_Factory_var(Part().Host().Container()); }
  // The flanges A and B, in the order of the history.
  static QRVISpecObject_var FlangeA() { return Flanges()[1]; }
  static QRVISpecObject_var FlangeB() { return Flanges()[2]; }
  static QRVListValQRVISpecObject_var Flanges() {
    const QRVListValQRVISpecObject_var flanges =
        QRVIDescendants_var(Part().Host().MainBody().Get())->GetDirectChildren("QRVISmPredefinedFlange");
    EXPECT_EQ(flanges.Size(), 2);
    return flanges;
  }
  static QRVISpecObject_var Wall() { return Part().Wall(); }
  static QRVISpecObject_var PreviousOf(const QRVISpecObject_var& feature) {
    const QRVIShapeFeatureBody_var shape(feature.Get());
    return shape ? shape->GetPreviousShapeFeature() : nullptr;
  }

  static void SetLastUsed(const LastUsed& values) {
    QRVSm_DefaultValues defaults(Reference());
    int mainType = values.mainType, predefinedType = values.predefinedType, autoCenter = values.autoCenter;
    double radius = values.radius;
    defaults.SetDefaultValue("CR_MainType", mainType);
    defaults.SetDefaultValue("CR_PredefinedType", predefinedType);
    defaults.SetDefaultValue("CR_AutoCenter", autoCenter);
    defaults.SetDefaultValue("CR_Radius", radius);
  }
  // A new corner relief with the part's last-used values as they are now.
  static QRVISmCornerRelief_var NewRelief() {
    const QRVISpecObject_var feature = Factory()->CreateCornerRelief(Reference());
    EXPECT_TRUE(feature) << "the factory made no corner relief";
    return QRVISmCornerRelief_var(feature.Get());
  }
  static QRVISpecObject_var Profile(const QRVISmCornerRelief_var& relief) {
    QRVISpecObject_var profile;
    EXPECT_EQ(relief->GetReliefProfile(profile), S_OK);
    return profile;
  }
  static QRVISpecAttrAccess_var Access(const QRVBaseUnknown_var& feature) {
    return QRVISpecAttrAccess_var(feature.Get());
  }
  static bool IsChildOf(const QRVBaseUnknown_var& child, const QRVBaseUnknown_var& father) {
    const QRVINewDescendants_var children(father.Get());
    return children && children->IsChild(child.Get());
  }
  // The profile's single dimension, stored in millimetres.
  static double StoredRadius(const QRVISpecObject_var& profile) {
    QRVListValQRVISpecObject_var dimensions;
    EXPECT_EQ(QRVISmReliefProfile_Predefined_var(profile.Get())->GetDimensions(dimensions), S_OK);
    EXPECT_EQ(dimensions.Size(), 1);
    const QRVIParmAsStored_var stored(dimensions.IsEmpty() ? nullptr : dimensions[1].Get());
    return stored ? stored->ValueStored() : -1;
  }
};
