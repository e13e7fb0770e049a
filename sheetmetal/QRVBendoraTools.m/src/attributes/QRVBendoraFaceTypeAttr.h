// The face type of a sheet face, put on the face by the features that make it.
#pragma once

#include "QRVSmAttributeClass.h"
#include "QRVSmFaceType.h"

class QRV_EXPORT QRVBendoraFaceTypeAttr
    : public QRVSmAttributeClass<QRVBendoraFaceTypeAttr, QRVZLPFaceQualityAttribute, QRVSMAttributeDomain,
                                 QRVKBWStreamAttribute> {
 public:
  static constexpr const char* TypeName = "QRVBendoraFaceTypeAttr";

  HRESULT GetType(QRVSmFaceType& type) const {
    type = _type;
    return S_OK;
  }
  HRESULT SetType(QRVSmFaceType type) {
    _type = type;
    return S_OK;
  }

  // The platform's quality is 1 for a top face and 2 for a bottom face: the reverse of the face type.
  unsigned short GetQuality() const override;
  HRESULT SetQuality(unsigned short quality) override;
  // Equal when both attributes give the same quality.
  int Compare(const QRVKBWAttribute* other) const override;

  // The version, then the face type. A type other than those known is kept as it is.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  short _version = 0;
  QRVSmFaceType _type = QRVSmNoFaceType;
};
