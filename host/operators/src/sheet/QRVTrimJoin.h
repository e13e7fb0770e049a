// Before the cuts: lumps of the solid that meet at a border are joined there. A wire edge of the shape
// that lies on a border edge of one lump and on a border edge of another names the junction; the two side
// faces at those borders must cover each other, facing opposite ways, and both go. The faces of the two
// lumps become new faces of one lump, those of the second on the cells of the first where they meet.
#pragma once

#include <vector>

#include "QRVTrimRun.h"

class QRVGeoFactory;
class QRVKBWJournalList;

// The joined solid, with every face of a joined lump reported as modified into its new face and each
// side face that went as deleted; null when no declared edge is such a junction, leaving `others` as
// they came. `others` receives the declarations that are no junction. Throws the current-restriction
// failure when the side faces at a junction do not cover each other, and when a junction comes with
// other cuts (other declared edges, disconnecting edges or faces of the shape).
QRVBody* QRVJoinAtBorders(const QRVTrimSettings& settings, QRVGeoFactory& factory, QRVKBWJournalList* journal,
                          std::vector<QRVTrimSettings::Splitting>& others);
