// The steps that the cut-out's shape operators, the older one and the new ones, take alike: filling a
// contour, extruding it between the limits, the shell that bounds the extrusion, relimiting and merging
// a shell by the solid, the edges of an intersection that the maps follow, and the sorting of its wires by
// the limits. A step that reports runs its platform operator under a local journal that it hands to the
// working journal (or deletes, without one); a platform error is released and leaves the step without
// result.
#pragma once

#include <functional>
#include <memory>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVSmCutOutGeometry.h"

class QRVSoftwareConfiguration;
class QRVSurface;
class QRVTopPrism;

namespace QRVSmCutOut {

// Where an operator runs its steps: its factory, its configuration and the journal that collects what the
// steps report, which may be null.
struct Workshop {
  QRVGeoFactory* factory;
  QRVSoftwareConfiguration* configuration;
  QRVKBWJournalList* working;
};

// Runs the step, which makes a body, under a local journal that the working journal then takes, less the
// cells of the body to forget when there is one.
template <class Step>
QRVBody* RunStep(const Workshop& workshop, const QRVBody* forgotten, Step&& step) {
  auto local = NewJournal(workshop.configuration);
  QRVTopData topData(workshop.configuration, local.get());
  QRVBody* made = nullptr;
  Guarded([&] { made = step(topData, *local); });
  if (forgotten) {
    local->ForgetObjects(AsGeometries(forgotten->GetAllCells(-1)));
    local->Tass();
  }
  HandOver(workshop.working, std::move(local));
  return made;
}

// One limit of an extrusion, as the prism takes it.
struct ExtrusionLimit {
  int type;
  double offset;
  QRVGeometry* geometry;
  QRVBody* body;
  int propagation;
};

// The faces that fill the closed wires of the profile, or null.
QRVBody* FillContours(const Workshop& workshop, QRVBody* profile);
// The same on the surface of the profile's sketch; with own edges, the faces get edges of their own, so
// that the profile's edges stay out of what is made from them.
QRVBody* FillOnSurface(const Workshop& workshop, QRVBody* profile, QRVSurface* surface, bool ownEdges);

// The prism of the faces along the direction between the two limits, ready to run.
std::unique_ptr<QRVTopPrism> LimitedPrism(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* faces,
                                          const QRVMathDirection& direction, const ExtrusionLimit& start,
                                          const ExtrusionLimit& end);
// The caps of an extrusion: the faces whose first report in the journal carries the info 1 or 2.
QRVListPtrQRVGeometry CapsOf(const QRVKBWJournalList& journal, const QRVBody& extrusion);
// The number of the info of the first report about the face, 0 for a report without info, -1 when the
// journal reports nothing about it.
int FirstInfoNumber(const QRVKBWJournalList& journal, QRVCell* face);

// The outer shells of the first lumps of the body, as one new body of shells; with a caps journal, only
// the walls of the extrusion it reports (null when caps are to be left out and there is no journal). The
// faces keep their signs in their shells when asked.
QRVBody* BoundingShells(const Workshop& workshop, QRVBody* body, int lumps, bool wallsOnly,
                        const QRVKBWJournalList* capsJournal, bool withSigns);
// The shells of the body: its shell domains as they are, and the bounding shell of each other domain when
// that is a single one.
QRVBody* ShellsOfDomains(const Workshop& workshop, QRVBody* body,
                         const std::function<QRVBody*(QRVBody*)>& boundingShell);

// The part of the shell inside the solid, or null; the solid's cells are forgotten by the journal.
QRVBody* RelimitBySolid(const Workshop& workshop, QRVBody* shell, QRVBody* solid);
// The body merged onto the solid, so that its cells on the solid share the solid's cells; or null.
QRVBody* LayOnSolid(const Workshop& workshop, QRVBody* body, QRVBody* solid);

// The sorting of the wires of an intersection by the limits: the prism of the profile towards the start
// limit and the one towards the end, each as far as an offset limit reaches (a little beyond it) or far
// for a limit "up to the next" or "up to the last"; null for a side that none of these limits.
struct SortingPrisms {
  QRVBody* start = nullptr;
  QRVBody* end = nullptr;
};
bool NeedsSortingPrism(int limitType, double offset);
// Without a factory, and the limits wanting a prism, nothing is made and false is answered.
bool MakeSortingPrisms(const Workshop& workshop, QRVBody* profile, const QRVMathDirection& direction,
                       int startType, double startOffset, int endType, double endOffset,
                       SortingPrisms& prisms);
void RemoveSortingPrisms(QRVGeoFactory* factory, SortingPrisms& prisms);
// Whether the wire lies on the prism, and then its distance to the profile; a distance that cannot be
// measured is infinite.
enum class OnPrism { No, Measured, Unmeasured };
OnPrism PlaceOnPrism(const Workshop& workshop, QRVBody* wire, QRVBody* prism, QRVBody* profile,
                     double& distance);
// Above any distance between a wire and the profile.
inline constexpr double NoDistanceYet = 100000.0;

// The wires where the shell meets the skin, or null.
QRVBody* IntersectWithSkin(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* shell, QRVBody* skin);

// The cells of the skin that the maps follow.
std::unordered_set<const QRVCell*> FollowedCells(QRVBody* skin);
// The edges of a wire of an intersection with the skin, from the last one: those whose deciding carrier
// on the skin, the last one, is followed, with their signs in the wire, and the others. An edge on no cell
// of the skin is in neither.
struct SplitWire {
  QRVListPtrQRVCell followed;
  QRVList<short> signs;
  QRVListPtrQRVCell others;
};
SplitWire SplitByFollowedCarrier(QRVDomain& wire, QRVBody* skin,
                                 const std::unordered_set<const QRVCell*>& followed);
// Visits the wires of the intersection from the last one, each with its position and its split edges.
template <class Visit>
void ForEachSplitWire(const QRVBody& crossing, QRVBody* skin, Visit&& visit) {
  const auto followed = FollowedCells(skin);
  for (int d = crossing.GetDomainCount(); d >= 1; --d)
    visit(d, SplitByFollowedCarrier(*crossing.GetDomain(d), skin, followed));
}

}  // namespace QRVSmCutOut
