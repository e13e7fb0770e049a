/*
 * Registers the attribute, so that a stored one can be read back.
 */
#include "QRVZLPPunchOffsetAttribute.h"

static const short registered = QRVZLPPunchOffsetAttribute::QRVKBWAttrIdSecureInit();
