// What the two chamfers of ordinary edges share: the dynamic chamfer of their ribbons on the sheet, and
// the strip it gives copied into a body of its own without shared cells.
#pragma once

#include "QRVBody.h"
#include "QRVDynChamfer.h"
#include "QRVKBWJournalList.h"

// Runs the dynamic chamfer of the ribbons on the sheet, reporting into the journal (packed first when
// asked), and gives the copy of its strip, or null when the chamfer gives none. Throws what the
// platform throws.
QRVBody* RunEdgeChamfer(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVBody* sheet,
                        const QRVList<QRVDynChamferRibbon*>& ribbons, QRVKBWJournalList* journal,
                        bool packJournal);
