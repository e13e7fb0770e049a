// The mark that the folded build of a swept flange leaves on its result: two faces of the flange's wall,
// the first shape face and the one that follows it. The flat-pattern build finds it again on the folded
// result to relate the flat wall to the folded one. Either face may be empty.
#pragma once

#include "QRVFace.h"
#include "QRVSmAttributeClass.h"

class QRV_EXPORT QRVSm_FlangeShapeFD_Attribute : public QRVZLPAttributeClass<QRVSm_FlangeShapeFD_Attribute> {
 public:
  static constexpr const char* TypeName = "QRVSm_FlangeShapeFD_Attribute";

  QRVSm_FlangeShapeFD_Attribute() = default;
  QRVSm_FlangeShapeFD_Attribute(const QRVFace_var& firstFace, const QRVFace_var& secondFace);
  ~QRVSm_FlangeShapeFD_Attribute() override;

  // After the base's record, the persistent tags of the two faces, 0 for an empty one.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  QRVFace_var& GetFirstFace() { return _firstFace; }
  QRVFace_var& GetSecondFace() { return _secondFace; }

 private:
  QRVFace_var _firstFace;
  QRVFace_var _secondFace;
};
