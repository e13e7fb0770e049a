// The skin extrapolations, over the one extension of QRVSkinExtension.h.
#include "QRVSkinExtrapol.h"

#include "QRVSkinExtension.h"

QRVSkinPushOperator::QRVSkinPushOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
    : QRVTopOperator(factory, topData), _skin(skin) {
  // The skin is registered as an input as soon as the operator is made, before any edge is
  // appended.
  AddInputBody(skin);
}
QRVSkinPushOperator::~QRVSkinPushOperator() = default;

// The RunOperator methods below end here, with _pushes filled beforehand. The result is cleared
// before the operands are checked, so a run that fails does not leave an earlier run's body
// behind.
int QRVSkinPushOperator::Extend(bool propagate, bool onlyAdded) {
  SetResult(nullptr);
  if (!_skin || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (QRVSupportFace::FacesOf(*_skin).empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = QRVExtendSkin(*GetFactory(), *_skin, _pushes, propagate, onlyAdded, journal);
  // Orders are committed only when a body was made. The return is 0 with or without one.
  if (result) journal.Commit();
  SetResult(QRVFinishResult(result, GetFreezeMode()));
  return 0;
}

void QRVSkinExtrapol::Append(QRVEdge* edge, double length) { _pushes.push_back({edge, length, nullptr}); }
void QRVSkinExtrapol::Append(const QRVListPtrQRVEdge& edges, double length) {
  for (QRVEdge* edge : edges) Append(edge, length);
}

QRVSkinExtrapol* QRVCreateSkinExtrapol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin) {
  return new QRVSkinExtrapol(factory, topData, skin);
}

// The limit is stored with each edge, so every call can bring its own. The last body is ignored.
void QRVFuzzyExtrapolOpe::Append(const QRVListPtrQRVEdge& edges, QRVBody* limit, QRVBody*) {
  for (QRVEdge* edge : edges) _pushes.push_back({edge, 0, limit});
  AddInputObject(limit, Referred);
}

// A null limit would read as a push by a length of 0, so one such edge fails the run before
// anything is extended.
int QRVFuzzyExtrapolOpe::RunOperator() {
  for (const QRVSkinPush& push : _pushes)
    if (!push.limit) QRV_SHAPE_OP_FAIL(MissingOperand);
  return Extend(false, _onlyAdded);
}

QRVFuzzyExtrapolOpe* QRVCreateFuzzyExtrapolOpe(QRVGeoFactory* factory, const QRVTopData* topData,
                                               QRVBody* skin) {
  return new QRVFuzzyExtrapolOpe(factory, topData, skin);
}

QRVSkinExtrapolation::QRVSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin,
                                           QRVBody* wires)
    : QRVSkinPushOperator(factory, topData, skin), _wires(wires) {
  AddInputObject(wires, Referred);
}

void QRVSkinExtrapolation::SetUntilBody(QRVBody* limit, int) {
  _limit = limit;
  AddInputObject(limit, Referred);
}

int QRVSkinExtrapolation::RunOperator() {
  if (!_wires || !_limit) QRV_SHAPE_OP_FAIL(MissingOperand);
  // The list is refilled from the wires at each run; without the clearing, a second run over 4
  // edges would pass 8 pushes.
  _pushes.clear();
  for (QRVCell* edge : _wires->GetAllCells(1)) _pushes.push_back({static_cast<QRVEdge*>(edge), 0, _limit});
  return Extend(false, true);
}

QRVSkinExtrapolation* QRVCreateSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData,
                                                 QRVBody* skin, QRVBody* wires) {
  return new QRVSkinExtrapolation(factory, topData, skin, wires);
}
