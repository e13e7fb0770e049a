/*
 * Grows a skin from its border wires up to a limit body and joins the pieces into one result. Run
 * calls Extend once for each domain of the wire body, collects the pieces, and passes them to
 * Assemble, normally with the skin itself in front. Both steps go through Guarded, so a library
 * failure in either leaves as the same internal error.
 */
#include "QRVSmExtrapolUpTo.h"

#include <vector>

#include "QRVBendoraInternalError.h"
#include "QRVSkinExtrapol.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopAssemble.h"

namespace {
constexpr char failedKey[] = "QRVBendoraInternalError_ERR_0573";

// The operator's own error goes; the caller sees the library's.
template <class Step>
auto Guarded(Step&& step, int line) {
  // The line comes from the place of the call, so the error points to the step that failed and not
  // to this helper.
  try {
    return step();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    QRVThrow<QRVBendoraInternalError>(failedKey, __FILE__, line);
  }
}
}  // namespace

QRVSmExtrapolUpTo::QRVSmExtrapolUpTo(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& skin,
                                     QRVBody_var& wires, QRVBody_var& limit)
    : _skin(skin), _wires(wires), _limit(limit), _master(skin), _topData(topData), _factory(factory) {}

QRVSmExtrapolUpTo::~QRVSmExtrapolUpTo() = default;

QRVSmExtrapolUpTo* QRVSmCreateExtrapolUpTo(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& skin,
                                           QRVBody_var& wires, QRVBody_var& limit) {
  return new QRVSmExtrapolUpTo(factory, topData, skin, wires, limit);
}

QRVBody* QRVSmExtrapolUpTo::Extend(QRVBody* wires, bool fuzzy) {
  return Guarded(
      [&]() -> QRVBody* {
        if (fuzzy) {
          std::unique_ptr<QRVFuzzyExtrapolOpe> extend(
              QRVCreateFuzzyExtrapolOpe(_factory.Get(), _topData, _skin.Get()));
          QRVListPtrQRVEdge edges;
          for (QRVCell* edge : wires->GetAllCells(1)) edges.Append(static_cast<QRVEdge*>(edge));
          extend->Append(edges, _limit.Get(), nullptr);
          // The result is not cut down to the grown area alone, which is why Run does not add the
          // skin itself in this mode.
          extend->SetKeepOnlyExtrapolatedArea(0);
          extend->Run();
          return extend->GetResult();
        }
        std::unique_ptr<QRVSkinExtrapolation> extend(
            QRVCreateSkinExtrapolation(_factory.Get(), _topData, _skin.Get(), wires));
        extend->SetBorderMode(1);
        extend->SetUntilBody(_limit.Get(), 1);
        extend->Run();
        return extend->GetResult();
      },
      __LINE__);
}

QRVBody* QRVSmExtrapolUpTo::Assemble(const QRVListPtrQRVBody& bodies) {
  return Guarded(
      [&] {
        std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory.Get(), _topData, bodies));
        assemble->SetFreezeMode(_freezeMode);
        assemble->Run();
        return assemble->GetResult();
      },
      __LINE__);
}

int QRVSmExtrapolUpTo::Run() {
  if (!_topData) return 1;
  // Without wires there is no border to grow from, nor a skin to grow.
  if (!_wires || !_skin) QRVThrow<QRVBendoraInternalError>(failedKey, QRV_HERE);
  const int count = _wires->GetDomainCount();
  // Both conditions are needed: curvature mode 1 with two wire domains still takes the ordinary
  // road.
  const bool fuzzy = count == 1 && _curvatureMode == 1;

  QRVListPtrQRVBody bodies;
  if (!fuzzy) bodies.Append(_master.Get());
  // The pieces go on every road out, also when a later wire fails to grow. The assembly shares their
  // domains, so they go alone.
  std::vector<QRVSmOwnedBody> pieces;
  for (QRVDomain* domain : _wires->GetDomains()) {
    QRVSmOwnedBody single;
    QRVBody* wires = _wires.Get();
    // A lone domain uses the wire body directly. With 3 domains, each gets a body of its own in
    // turn, so Extend runs three times and gives one piece per wire.
    if (count != 1) {
      // The domain stays the wire body's.
      single = QRVSmOwnedBody(*_factory, _factory->CreateBody(), QRVSmRemoval::Alone);
      single->AddDomain(*domain);
      wires = single.Get();
    }
    QRVBody* piece = Extend(wires, fuzzy);
    bodies.Append(piece);
    if (piece) pieces.emplace_back(*_factory, piece, QRVSmRemoval::Alone);
  }

  _result = Assemble(bodies);
  // The assembly may hand back one of the bodies it was given. That piece is released from its
  // owner, or the result would be removed as this method returns.
  for (QRVSmOwnedBody& piece : pieces)
    if (piece.Get() == _result.Get()) piece.Release();
  return 0;
}
