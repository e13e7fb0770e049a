// The circular cut-out operator on its own: its record always holds the three bodies that its loader
// reads, an absent one as 0.
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmCircularCutoutOperator.h"
#include "QRVTopMakers.h"

TEST(CircularCutout, ARecordWithoutSupportLoadsBackWithoutIt) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  const std::unique_ptr<QRVVertexOperator> centre(
      QRVCreateTopVertex(factory.Get(), &topData, QRVMathPoint(1, 2, 0)));
  centre->Run();
  const std::unique_ptr<QRVSmCircularCutoutOperator> op(
      QRVSmCreateCircularCutoutOperator(factory.Get(), topData, centre->GetResult(), nullptr, nullptr, 3));

  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  QRVKBWStream stream;
  op->WriteInput(stream);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmCircularCutoutOperator> loaded(
      QRVLoadQRVSmCircularCutoutOperator(reader, nullptr, 1));
  ASSERT_NE(loaded, nullptr);
  // A run without support fails the one centre with the hole's error.
  EXPECT_THROW(loaded->Run(), QRVException);
}
