// A wire extended at its ends until it passes two limits, and laid on a support.
#include <memory>
#include <vector>

#include "QRVError.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmLocalJournal.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopExtrapolWire.h"
#include "QRVVertex.h"
#include "sheet/QRVLayDown.h"

namespace {
struct Extension {
  QRVVertex* vertex;
  double length;
};

double Distance(const QRVMathBox& box, const QRVMathPoint& point) {
  return box.DistanceTo(QRVMathBox(point, point));
}

// How far each end must go. A surface limit (or one limit for both ends) is reached from each end by the
// distance to its box. Two curve limits are shared out so that the ends go the shorter way in total,
// each end on past its limit's centre by half that limit's diagonal.
std::vector<Extension> ExtensionsTowards(QRVVertex* start, QRVVertex* end, const QRVBody& first,
                                         const QRVBody& second, double resolution) {
  const QRVMathBox box1 = first.GetBoundingBox(), box2 = second.GetBoundingBox();
  const QRVMathPoint ps = start->GetMathPoint(), pe = end->GetMathPoint();
  std::vector<Extension> extensions;
  if (first.GetHighestDimension() == 2 || &first == &second) {
    for (QRVVertex* vertex : {start, end})
      if (const double length = Distance(box1, vertex->GetMathPoint()); length > resolution)
        extensions.push_back({vertex, length});
  } else if (first.GetHighestDimension() == 1) {
    const QRVMathPoint c1 = box1.GetCenter(), c2 = box2.GetCenter();
    const double h1 = box1.GetDiagonal() / 2, h2 = box2.GetDiagonal() / 2;
    if (pe.DistanceTo(c1) + ps.DistanceTo(c2) > ps.DistanceTo(c1) + pe.DistanceTo(c2))
      extensions = {{start, ps.DistanceTo(c1) + h1}, {end, pe.DistanceTo(c2) + h2}};
    else
      extensions = {{start, ps.DistanceTo(c2) + h2}, {end, pe.DistanceTo(c1) + h1}};
  }
  return extensions;
}

// Each end goes on along its own curve; a failed extension leaves the wire as it was.
QRVBody* Extend(QRVGeoFactory& factory, QRVTopData* topData, QRVBody* wire,
                const std::vector<Extension>& extensions) {
  QRVBody* current = wire;
  // An extension on the way goes once the next one is made from it.
  QRVSmOwnedBody passed;
  for (const auto& [vertex, length] : extensions) {
    if (!current) break;
    try {
      const std::unique_ptr<QRVTopExtrapolWireOpe> extend(
          QRVCreateTopExtrapolWireOpe(&factory, topData, current));
      extend->SetContinuityType(2);
      extend->SetExtrapolation(vertex, length);
      extend->Run();
      QRVBody* next = extend->GetResult();
      if (current != wire && next != current) passed = QRVSmOwnedBody(factory, current);
      current = next;
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
    }
  }
  return current;
}

// Of the wires a lay-down cut the candidate into, the one nearest both limits.
QRVBody* NearestToLimits(QRVGeoFactory& factory, QRVBody& laid, const QRVBody& first, const QRVBody& second) {
  if (laid.GetDomainCount() < 2) return &laid;
  const QRVMathBox box1 = first.GetBoundingBox(), box2 = second.GetBoundingBox();
  QRVDomain* nearest = nullptr;
  double best = 1e20;
  for (QRVDomain* domain : laid.GetDomains()) {
    if (domain->GetDimension() != 1) continue;
    QRVMathBox box;
    domain->GetBoundingBox(box);
    if (const double sum = box.DistanceTo(box2) + box.DistanceTo(box1); sum < best)
      best = sum, nearest = domain;
  }
  if (!nearest) return nullptr;
  QRVBody* kept = factory.CreateBody(1, "Unknown");
  kept->AddDomain(*nearest);
  return kept;
}
}  // namespace

HRESULT QRVSmAdvancedTopoTools::ExtrapolateWireUntil(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                     const QRVBody_var& wire, const QRVBody_var& firstLimit,
                                                     const QRVBody_var& secondLimit, unsigned char layDown,
                                                     const QRVBody_var& support, QRVBody_var& result) {
  if (!wire || !factory || !topData || !topData->GetJournal()) return E_FAIL;
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration(), QRVSmLocalJournal::Default);
  const bool layingDown = layDown && support;
  auto* domain = wire->GetDomainCount() ? dynamic_cast<QRVWire*>(wire->GetDomain(1)) : nullptr;
  QRVVertex *start = nullptr, *end = nullptr;
  if (domain) domain->GetExtremities(start, end);
  if (!start || !end || !firstLimit || !secondLimit) return E_FAIL;

  const std::vector<Extension> extensions =
      ExtensionsTowards(start, end, *firstLimit, *secondLimit, factory->GetTolerance().GetResolution());
  QRVBody* candidate = extensions.empty() ? wire.Get() : Extend(*factory, local.TopData(), wire, extensions);

  if (!layingDown || !candidate) {
    result = candidate;
    local.NestIn(topData->GetJournal());
    return result ? S_OK : E_FAIL;
  }
  QRVSmLocalJournal layDownJournal(topData->GetSoftwareConfiguration(), QRVSmLocalJournal::Default);
  QRVBody* laid = nullptr;
  try {
    const std::unique_ptr<QRVLayDownOperator> layDownOperator(
        new QRVLayDownOperator(factory, layDownJournal.TopData(), candidate, support, 1));
    layDownOperator->Run();
    laid = layDownOperator->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  result = laid ? NearestToLimits(*factory, *laid, *firstLimit, *secondLimit) : nullptr;
  // What was laid down serves the result only: the extended wire, and the lay-down when a piece of it
  // was taken out.
  const QRVSmOwnedBody extended = candidate != wire.Get() && candidate != laid && candidate != result.Get()
                                      ? QRVSmOwnedBody(*factory, candidate)
                                      : QRVSmOwnedBody();
  const QRVSmOwnedBody pieces =
      laid && result.Get() != laid ? QRVSmOwnedBody(*factory, laid, QRVSmRemoval::Alone) : QRVSmOwnedBody();
  if (laid) layDownJournal.NestIn(local.Journal());
  local.NestIn(topData->GetJournal());
  return result ? S_OK : E_FAIL;
}
