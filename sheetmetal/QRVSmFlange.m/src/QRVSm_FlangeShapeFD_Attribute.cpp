#include "QRVSm_FlangeShapeFD_Attribute.h"

#include <cstdint>

#include "QRVSmCellTags.h"

static const short registered = QRVSm_FlangeShapeFD_Attribute::QRVKBWAttrIdSecureInit();

QRVSm_FlangeShapeFD_Attribute::QRVSm_FlangeShapeFD_Attribute(const QRVFace_var& firstFace,
                                                             const QRVFace_var& secondFace)
    : _firstFace(firstFace), _secondFace(secondFace) {}

QRVSm_FlangeShapeFD_Attribute::~QRVSm_FlangeShapeFD_Attribute() = default;

HRESULT QRVSm_FlangeShapeFD_Attribute::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVZLPAttribute::Stream(stream);
  if (FAILED(base)) return base;
  QRVSmCellTags::Write(stream, _firstFace.Get());
  QRVSmCellTags::Write(stream, _secondFace.Get());
  return S_OK;
}

// The two tags are read whether or not the stream has a container to find the faces in, so that what
// follows them in the stream is read where it lies.
HRESULT QRVSm_FlangeShapeFD_Attribute::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVZLPAttribute::UnStream(stream);
  if (FAILED(base)) return base;
  if (QRVFace* first = QRVSmCellTags::Read<QRVFace>(stream)) _firstFace = first;
  if (QRVFace* second = QRVSmCellTags::Read<QRVFace>(stream)) _secondFace = second;
  return S_OK;
}
