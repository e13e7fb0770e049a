// The bounding-box feature's type, direction, orientation and dimensions, and the standard name of a
// sheet-metal feature, on real features and parameters of a part.
#include <gtest/gtest.h>

#include "QRVIZLPBoundingBox.h"
#include "QRVTestPart.h"

TEST(BoundingBox, TypeDirectionOrientationAndDimensions) {
  QRVTestPart part;
  const QRVISpecObject_var feature = part.AddSheet("Box", "QRVZLPBoundingBox", false);
  const QRVIZLPBoundingBox_var box(feature.Get());
  ASSERT_TRUE(box);

  // The odd starting value shows that GetType() leaves its argument alone when it fails for want
  // of a type parameter.
  int type = 7;
  QRVISpecObject_var parameter;
  EXPECT_EQ(box->GetTypeParameter(parameter), E_FAIL);
  EXPECT_EQ(box->GetType(type), E_FAIL);
  EXPECT_EQ(type, 7);
  QRVISpecObject_var empty;
  EXPECT_EQ(box->SetTypeParameter(empty), E_FAIL);

  // Enumeration values count from 1 and types from 0: the parameter made with value 1 reads as
  // type 0, and SetType(1) stores 2 in it.
  QRVISpecObject_var enumerated(
      QRVICkeParmFactory_var(part.Container())->CreateEnum("Type", "QRVZLPBoundingBoxType", 1).Get());
  EXPECT_EQ(box->SetTypeParameter(enumerated), S_OK);
  EXPECT_EQ(box->GetType(type), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(box->SetType(1), S_OK);
  EXPECT_EQ(box->GetType(type), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(QRVICkeParm_var(enumerated.Get())->ValueInteger(), 2) << "type 1 is the second value";

  // A text that names neither type leaves the caller's value.
  QRVISpecObject_var text(QRVICkeParmFactory_var(part.Container())->CreateString("Other", "Elsewhere").Get());
  box->SetTypeParameter(text);
  type = 9;
  // Success alone does not mean that a type was found, so a caller has to give the variable a
  // sensible value before the call.
  EXPECT_EQ(box->GetType(type), S_OK);
  EXPECT_EQ(type, 9);

  int orientation = 0;
  // An orientation that was not set reads as -1 with S_OK; the 0 put in before shows that the call
  // wrote it.
  EXPECT_EQ(box->GetDirectionElementOrientation(orientation), S_OK);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(box->SetDirectionElementOrientation(1), S_OK);
  EXPECT_EQ(box->GetDirectionElementOrientation(orientation), S_OK);
  EXPECT_EQ(orientation, 1);

  QRVISpecObject_var direction = part.AddSheet("Direction", QRVTestSheetType, false), found;
  EXPECT_EQ(box->SetDirectionElement(direction), S_OK);
  EXPECT_EQ(box->GetDirectionElement(found), S_OK);
  EXPECT_EQ(found, direction);

  double x = -1;
  // No dimension parameter is supplied beforehand, in contrast to the type; after this call
  // GetXDimensionParameter() has one to return.
  EXPECT_EQ(box->SetXDimension(120), S_OK);
  EXPECT_EQ(box->GetXDimension(x), S_OK);
  EXPECT_DOUBLE_EQ(x, 120);
  QRVICkeParm_var xParameter;
  EXPECT_EQ(box->GetXDimensionParameter(xParameter), S_OK);
  EXPECT_NEAR(xParameter->Value(), 0.12, 1e-12) << "stored in millimetres, valued in metres";
  double y = -1;
  // A dimension that was not set reads as 0 with S_OK, whereas GetType() fails without its
  // parameter.
  EXPECT_EQ(box->GetYDimension(y), S_OK);
  EXPECT_DOUBLE_EQ(y, 0.0);
}

TEST(StandardName, IsCreatedReadAndWrittenOnTheFeature) {
  QRVTestPart part;
  const QRVISpecObject_var feature = part.AddSheet("Sheet");
  const QRVISmStandardManager_var manager(feature.Get());
  ASSERT_TRUE(manager);
  // A failing read empties the text, so the old content does not survive as it does for the
  // bounding box's type.
  QRVUnicodeString name = "left";
  EXPECT_EQ(manager->GetStandardName(name), E_FAIL);
  EXPECT_EQ(std::string(name.ConvertToChar()), "");
  // Setting does not create: until CreateStandardName() has run, SetStandardName() fails.
  EXPECT_EQ(manager->SetStandardName("DIN"), E_FAIL);

  EXPECT_EQ(manager->CreateStandardName("DIN"), S_OK);
  EXPECT_EQ(manager->GetStandardName(name), S_OK);
  EXPECT_EQ(std::string(name.ConvertToChar()), "DIN");
  EXPECT_EQ(manager->SetStandardName("ISO"), S_OK);
  QRVICkeParm_var parameter;
  // The name is held by a string parameter that is a child of the feature, and SetStandardName()
  // changes the value of that parameter.
  ASSERT_EQ(manager->GetStandardNameParameter(parameter), S_OK);
  EXPECT_EQ(std::string(parameter->GetName().ConvertToChar()), "StandardName");
  EXPECT_EQ(std::string(parameter->Show().ConvertToChar()), "ISO");
  EXPECT_EQ(QRVISpecObject_var(parameter.Get())->GetFather(), feature);
}
