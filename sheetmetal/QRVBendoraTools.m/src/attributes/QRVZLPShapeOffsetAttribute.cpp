/*
 * Registers the shape offset attribute class during static initialisation.
 */
#include "QRVZLPShapeOffsetAttribute.h"

static const short registered = QRVZLPShapeOffsetAttribute::QRVKBWAttrIdSecureInit();
