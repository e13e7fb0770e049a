#include "QRVKBWAttribute.h"

HRESULT QRVZLPAttribute::Stream(QRVKBWStream&) const { return S_OK; }

HRESULT QRVZLPAttribute::UnStream(QRVKBWStream&) { return S_OK; }
