// The inputs of a hopper that a user may replace: its nine references, profiles and points of the wall
// between two profiles, and the surface, edges and point of the surface hopper. Its parameters are not.
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVZLPReplace.h"

class QRVSmHopperReplaceAbilityImpl
    : public QRVZLPRolesReplaceAbility<HopperKeys::FirstProfile, HopperKeys::SecondProfile,
                                       HopperKeys::FirstPoint, HopperKeys::SecondPoint, HopperKeys::Surface,
                                       HopperKeys::ReferenceEdge, HopperKeys::InvariantPoint,
                                       HopperKeys::TearWires, HopperKeys::FixedEdges> {
  QRV_CLASS(QRVSmHopperReplaceAbilityImpl, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVSmHopperReplaceAbilityImpl, "QRVSmHopper");
