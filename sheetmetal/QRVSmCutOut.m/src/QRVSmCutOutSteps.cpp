/*
 * Turns a profile into faces, faces into a prism, and a prism's volume into shells, which are then
 * relimited by a solid, merged onto it or intersected with a skin. The steps that report go
 * through RunStep, so their reports reach the working journal; the sorting prisms, the distance
 * measure and the bounding shells leave no trace there. The info numbers in the extrusion's
 * journal link the stages: CapsOf and BoundingShells read them to tell caps from walls, so that
 * journal has to outlive the prism. Lists and domains are counted from 1.
 */
#include "QRVSmCutOutSteps.h"

#include "QRVDistanceMin.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVLayDown.h"
#include "QRVMapTopTools.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVRelimitByVolume.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopFill.h"
#include "QRVTopLimits.h"
#include "QRVTopPrism.h"
#include "QRVVolume.h"

namespace QRVSmCutOut {

namespace {

// The prisms of the sorting reach a little beyond an offset, or far for the other limits.
constexpr double OffsetPrismMargin = 0.0023;
constexpr double FarLimitLength = 10000.0;

// An offset of 5 gives 5.0023, so a wire lying exactly at the offset still falls on the prism
// rather than on its border; any other limit type ignores the offset and gives 10000.
double SortingPrismLength(int limitType, double offset) {
  return limitType == QrvLimOffsetFromProfile ? offset + OffsetPrismMargin : FarLimitLength;
}

// A missing factory gives null here, so callers test the body and not the factory.
QRVBody* NewBody(QRVGeoFactory* factory) { return factory ? factory->CreateBody(1, "Unknown") : nullptr; }

}  // namespace

QRVBody* FillContours(const Workshop& workshop, QRVBody* profile) {
  if (!profile) return nullptr;
  return RunStep(workshop, nullptr, [&](QRVTopData& topData, QRVKBWJournalList&) -> QRVBody* {
    const std::unique_ptr<QRVTopologicalAutomaticFill> fill(
        QRVCreateTopologicalAutomaticFill(workshop.factory, &topData, QRVListPtrQRVBody{profile}, {}, 0));
    if (!fill) return nullptr;
    fill->Run();
    return fill->GetResult();
  });
}

QRVBody* FillOnSurface(const Workshop& workshop, QRVBody* profile, QRVSurface* surface, bool ownEdges) {
  if (!workshop.factory || !profile || !surface) return nullptr;
  return RunStep(workshop, nullptr, [&](QRVTopData& topData, QRVKBWJournalList& local) -> QRVBody* {
    const std::unique_ptr<QRVShellFromClosedWire> fill(
        QRVCreateShellFromClosedWire(workshop.factory, &topData, QRVListPtrQRVBody{profile}, surface));
    if (!fill) return nullptr;
    fill->Run();
    QRVBody* filled = fill->GetResult();
    if (!filled || !ownEdges) return filled;
    // The duplicate has new edges, so the faces no longer share the profile's. If the duplication
    // gives no body, the filled faces are returned with the shared edges instead of failing the
    // step.
    QRVBody_var copy;
    QRVListPtrQRVCell copied;
    QRVSmNewTopoTools(workshop.configuration)
        .DuplicateBody(QRVGeoFactory_var(workshop.factory), topData, QRVBody_var(filled),
                       filled->GetAllCells(1), 1, 1, copy, copied);
    if (!copy) return filled;
    workshop.factory->Remove(filled);
    // The filled body has just been removed, so its modification reports are rewritten as
    // creations and deletions before the local journal is handed over.
    QRVMfJournalToolsBox::ChangeModificationIntoCreationAndDeletion(&local);
    return copy.Get();
  });
}

// The prism is built with both offsets and then told each limit in full, because the creation call
// takes neither the limit types nor the bodies and geometries that bound them. A null prism is
// returned as it is, and running it is left to the caller.
std::unique_ptr<QRVTopPrism> LimitedPrism(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* faces,
                                          const QRVMathDirection& direction, const ExtrusionLimit& start,
                                          const ExtrusionLimit& end) {
  std::unique_ptr<QRVTopPrism> prism(
      QRVCreateTopPrism(factory, &topData, faces, direction, start.offset, end.offset));
  if (!prism) return prism;
  prism->SetLimit(QRVTopExtrude::StartLimit, start.type, true, start.offset, start.geometry, start.body,
                  start.propagation, false);
  prism->SetLimit(QRVTopExtrude::EndLimit, end.type, false, end.offset, end.geometry, end.body,
                  end.propagation, false);
  return prism;
}

// Only the first report counts, even when several concern the face. The three kinds of answer
// matter to callers: CapsOf wants exactly 1 or 2, while BoundingShells keeps a wall only on
// exactly 0, so a face the journal does not know (-1) is left out along with the caps.
int FirstInfoNumber(const QRVKBWJournalList& journal, QRVCell* face) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(face, reports);
  auto* item = reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
  if (!item) return -1;
  const QRVKBWJournalInfo* info = item->GetAssociatedInfo();
  return info ? info->GetNumber() : 0;
}

QRVListPtrQRVGeometry CapsOf(const QRVKBWJournalList& journal, const QRVBody& extrusion) {
  QRVListPtrQRVGeometry caps;
  for (QRVCell* face : extrusion.GetAllCells(2))
    if (const int info = FirstInfoNumber(journal, face); info == 1 || info == 2) caps.Append(face);
  return caps;
}

QRVBody* BoundingShells(const Workshop& workshop, QRVBody* body, int lumps, bool wallsOnly,
                        const QRVKBWJournalList* capsJournal, bool withSigns) {
  if (!body) return nullptr;
  QRVBody* shells = NewBody(workshop.factory);
  if (!shells) return nullptr;
  QRVListPtrQRVCell faces;
  QRVList<short> signs;
  for (int position = 1; position <= lumps; ++position) {
    auto* lump = dynamic_cast<QRVLump*>(body->GetDomain(position));
    // A lump is read through its first cell only, and the first bounding domain of that volume is
    // taken as its outer shell; further bounding domains, such as those around cavities, are
    // ignored. A lump that yields no shell is passed over without failing the rest.
    auto* volume = lump && lump->GetCellCount() ? dynamic_cast<QRVVolume*>(lump->GetCell(1)) : nullptr;
    const QRVList<QRVDomain*> bounds = volume ? volume->GetBoundingDomains() : QRVList<QRVDomain*>();
    auto* shell = bounds.IsEmpty() ? nullptr : dynamic_cast<QRVShell*>(bounds[1]);
    if (!shell) continue;
    for (int f = 1; f <= shell->GetCellCount(); ++f) {
      short sign = QRVDomain::Undetermined;
      QRVCell* face = shell->GetCell(f, &sign);
      if (wallsOnly) {
        // The caps of the extrusion carry the infos 1 and 2; only its walls are kept.
        if (!capsJournal) {
          // The missing journal is noticed only when a face is reached, so the body begun above
          // has to be removed before giving up.
          workshop.factory->Remove(shells, 1);
          return nullptr;
        }
        if (FirstInfoNumber(*capsJournal, face) != 0) continue;
      }
      // Faces and signs grow together, so that position n in one list matches position n in the
      // other; a face skipped above must be absent from both.
      faces.Append(face);
      signs.Append(sign);
    }
  }
  // The journal used here is local and dropped, so nothing is reported. A platform error is
  // absorbed and the body is still returned, perhaps without domains, so callers should check its
  // domain count.
  Guarded([&] {
    auto local = NewJournal(workshop.configuration);
    QRVTopData topData(workshop.configuration, local.get());
    QRVListPtrQRVDomain domains;
    QRVCreateTopCreateDomains(workshop.factory, shells, faces, withSigns ? &signs : nullptr, &domains,
                              &topData);
    shells->Completed();
  });
  return shells;
}

QRVBody* ShellsOfDomains(const Workshop& workshop, QRVBody* body,
                         const std::function<QRVBody*(QRVBody*)>& boundingShell) {
  if (!body || !workshop.factory || body->GetDomainCount() == 0) return nullptr;
  QRVBody* result = NewBody(workshop.factory);
  if (!result) return nullptr;
  for (QRVDomain* domain : body->GetDomains()) {
    if (!domain) return result;
    if (dynamic_cast<QRVShell*>(domain)) {
      result->AddDomain(*domain);
      continue;
    }
    // The callback works on a whole body, so the domain is wrapped alone in a temporary one, which
    // is removed once its shell has been added. A callback answering null, or a body of several
    // shells, adds nothing for this domain.
    QRVBody* alone = NewBody(workshop.factory);
    alone->AddDomain(*domain);
    alone->Completed();
    if (QRVBody* shell = boundingShell(alone); shell && shell->GetDomainCount() == 1)
      result->AddDomain(*shell->GetDomain(1));
    workshop.factory->Remove(alone);
  }
  result->Completed();
  return result;
}

QRVBody* RelimitBySolid(const Workshop& workshop, QRVBody* shell, QRVBody* solid) {
  if (!shell || !solid) return nullptr;
  return RunStep(workshop, solid, [&](QRVTopData& topData, QRVKBWJournalList& local) -> QRVBody* {
    const std::unique_ptr<QRVRelimitByVolume> relimit(
        QRVCreateRelimitByVolume(workshop.factory, &topData, shell, solid));
    if (!relimit) return nullptr;
    relimit->SetOption(1);
    relimit->Run();
    // The result is fetched with the local journal, which RunStep then clears of the solid's cells
    // before handing it on.
    return relimit->GetResult(&local);
  });
}

QRVBody* LayOnSolid(const Workshop& workshop, QRVBody* body, QRVBody* solid) {
  if (!body || !solid) return nullptr;
  return RunStep(workshop, solid, [&](QRVTopData& topData, QRVKBWJournalList&) -> QRVBody* {
    const std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(workshop.factory, &topData, QRVBody_var(body),
                                                             QRVBody_var(solid), QRVListPtrQRVCell(), 1));
    if (!merge) return nullptr;
    merge->Run();
    return merge->GetResult();
  });
}

// An offset of 0 or less needs no prism, since there would be nothing to extrude on that side; the
// "next" and "last" limits need one whatever the offset.
bool NeedsSortingPrism(int limitType, double offset) {
  return limitType == QrvLimNextAlongAxis || limitType == QrvLimLastAlongAxis ||
         (limitType == QrvLimOffsetFromProfile && offset > 0.0);
}

// The profile is extruded once per side, always starting from its own plane. With an offset of 5
// at the start and "next" at the end, the start prism runs from -5.0023 to 0 and the end prism
// from 0 to 10000. True means that the work was attempted: a platform error leaves that side null,
// just like a side that needs no prism.
bool MakeSortingPrisms(const Workshop& workshop, QRVBody* profile, const QRVMathDirection& direction,
                       int startType, double startOffset, int endType, double endOffset,
                       SortingPrisms& prisms) {
  // The old pointers are overwritten, not removed, so prisms from an earlier call must go through
  // RemoveSortingPrisms first.
  prisms = {};
  const bool startPrism = NeedsSortingPrism(startType, startOffset);
  const bool endPrism = NeedsSortingPrism(endType, endOffset);
  if ((startPrism || endPrism) && !workshop.factory) return false;
  const auto extrude = [&](double from, double to) -> QRVBody* {
    QRVBody* made = nullptr;
    Guarded([&] {
      QRVTopData scratch(workshop.configuration, nullptr);
      const std::unique_ptr<QRVTopPrism> prism(
          QRVCreateTopPrism(workshop.factory, &scratch, profile, direction, from, to));
      prism->Run();
      made = prism->GetResult();
    });
    return made;
  };
  if (startPrism) prisms.start = extrude(-SortingPrismLength(startType, startOffset), 0.0);
  if (endPrism) prisms.end = extrude(0.0, SortingPrismLength(endType, endOffset));
  return true;
}

// Both pointers are reset to null, so a second call does nothing.
void RemoveSortingPrisms(QRVGeoFactory* factory, SortingPrisms& prisms) {
  const auto remove = [factory](QRVBody*& prism) {
    if (prism && factory) factory->Remove(prism);
    prism = nullptr;
  };
  remove(prisms.start);
  remove(prisms.end);
}

// The wire counts as on the prism when laying it there gives a body; that body is only the proof
// and is removed at once. The distance is then taken between the wire and the profile, not the
// prism. On No the distance keeps the caller's value.
OnPrism PlaceOnPrism(const Workshop& workshop, QRVBody* wire, QRVBody* prism, QRVBody* profile,
                     double& distance) {
  QRVBody* laid = nullptr;
  Guarded([&] {
    QRVTopData scratch(workshop.configuration, nullptr);
    const std::unique_ptr<QRVHybProject> pose(QRVCreateTopPoseSur(workshop.factory, &scratch, wire, prism));
    pose->Run();
    laid = pose->GetResult();
  });
  if (!laid) return OnPrism::No;
  workshop.factory->Remove(laid);
  const bool measured = Guarded([&] {
    QRVTopData scratch(workshop.configuration, nullptr);
    const std::unique_ptr<QRVDistanceMinTopo> measure(
        QRVCreateDistanceMinTopo(workshop.factory, &scratch, profile, wire));
    measure->Run();
    distance = measure->GetDistance();
  });
  if (measured) return OnPrism::Measured;
  distance = QRVMathInfinite;
  return OnPrism::Unmeasured;
}

// There is no guard here, unlike in the other steps, so a platform error passes to the caller, who
// also supplies the journal through the topological data.
QRVBody* IntersectWithSkin(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* shell, QRVBody* skin) {
  const std::unique_ptr<QRVHybIntersect> intersect(QRVCreateTopIntersect(factory, &topData, shell, skin));
  intersect->Run();
  return intersect->GetResult();
}

std::unordered_set<const QRVCell*> FollowedCells(QRVBody* skin) {
  QRVList<QRVCell*> followed;
  QRVMapTopTools::GetFollowedCells(skin, followed);
  return {followed.begin(), followed.end()};
}

// Edges are taken from the last to the first, and the sign list runs parallel to the followed
// edges only.
SplitWire SplitByFollowedCarrier(QRVDomain& wire, QRVBody* skin,
                                 const std::unordered_set<const QRVCell*>& followed) {
  SplitWire split;
  for (int k = wire.GetCellCount(); k >= 1; --k) {
    short sign = QRVDomain::Undetermined;
    auto* edge = dynamic_cast<QRVEdge*>(wire.GetCell(k, &sign));
    if (!edge) continue;
    const QRVList<QRVCell*> carriers = edge->GetCarriers(skin);
    QRVCell* deciding = nullptr;
    // The search runs back from the last carrier and stops at the first one that is not null: with
    // carriers A, B and null, B decides, even if A is followed and B is not.
    for (int c = carriers.Size(); c >= 1 && !deciding; --c) deciding = carriers[c];
    if (!deciding) continue;
    if (followed.count(deciding)) {
      split.followed.Append(edge);
      split.signs.Append(sign);
    } else {
      split.others.Append(edge);
    }
  }
  return split;
}

}  // namespace QRVSmCutOut
