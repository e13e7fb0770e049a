#include "QRVZLPAdditionalOpenedFacesAttribute.h"

// Registered when the library is loaded, so that a stored attribute of the class can be read back.
static const short registered = QRVZLPAdditionalOpenedFacesAttribute::QRVKBWAttrIdSecureInit();
