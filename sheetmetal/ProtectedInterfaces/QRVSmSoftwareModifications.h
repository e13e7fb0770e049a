// The library's software modifications. Each versions algorithms inside the configurations that
// features store, so their identifiers and levels are those of stored parts and never change. The
// mapping build keeps one more of its own.
#pragma once

#include "QRVSoftwareConfiguration.h"

QRV_EXPORT extern const QRVSoftwareModification QRVSmModifPunch1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifStamp1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifFlange1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifCorner1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifChamfer1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifRecognize1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmOrlanisR18SP2CornerRelief1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmFoldUnfoldImprovementR19SP2;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifBendFromFlat1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifCutOut1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifJoggle1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifSurfacicFlange1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifExtrusion1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifPatternMirror1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifBendFromFlatNew1;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifCutOut2;
QRV_EXPORT extern const QRVSoftwareModification QRVSmModifZLPMapping1;
