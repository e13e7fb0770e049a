// The disconnect and foreign-map attributes, registered at load under the sheet-metal attribute domain so
// that a stored part can make them again.
#include "QRVSmFoldUnfoldRecordsAttribute.h"

static const short disconnectRegistered = QRVSmFoldUnfoldDisconnectAttribute::QRVKBWAttrIdSecureInit();
static const short mapForeignRegistered = QRVSmFoldUnfoldMapForeignAttribute::QRVKBWAttrIdSecureInit();

QRVSmFoldUnfoldDisconnectAttribute::~QRVSmFoldUnfoldDisconnectAttribute() = default;

QRVSmFoldUnfoldMapForeignAttribute::~QRVSmFoldUnfoldMapForeignAttribute() = default;
