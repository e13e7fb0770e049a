/*
 * Answers the slave-geometry check with success and gives a null handle as the master geometry.
 */
#include "QRVESmSlaveGeometry.h"

#include "QRVDictionary.h"

HRESULT QRVESmSlaveGeometry::CheckSlaveGeometry() { return S_OK; }

QRVISpecObject_var QRVESmSlaveGeometry::GetMasterGeometry() { return QRVISpecObject_var(); }

QRV_BOA(QRVISlaveGeometry, QRVESmSlaveGeometry, "QRVZLP_FeatFor1DBodyStorage");
