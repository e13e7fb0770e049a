// Steps that the builds of the naming tests share: those of every labelled test feature, and the body
// that a storage holds.
#pragma once

#include "QRVBody.h"
#include "QRVNaming.h"
#include "ReportSteps.h"

inline QRVBody* Body(QRVISpecObject* storage) { return QRVIGeometricalElement_var(storage)->GetBodyResult(); }
