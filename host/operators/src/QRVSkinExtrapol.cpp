// The skin extrapolations, over the one extension of QRVSkinExtension.h.
#include "QRVSkinExtrapol.h"

#include "QRVSkinExtension.h"

namespace {
QRVBody* Extended(QRVTopOperator& op, QRVBody* skin, const std::vector<QRVSkinPush>& pushes, bool propagate,
                  bool onlyAdded) {
  if (!skin || !op.GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (QRVSupportFace::FacesOf(*skin).empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  const QRVJournalWriter journal(op.GetJournal());
  QRVBody* result = QRVExtendSkin(*op.GetFactory(), *skin, pushes, propagate, onlyAdded, journal);
  if (result) journal.Commit();
  return QRVFinishResult(result, op.GetFreezeMode());
}
}  // namespace

QRVSkinExtrapol::QRVSkinExtrapol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
    : QRVTopOperator(factory, topData), _skin(skin) {
  AddInputBody(skin);
}
QRVSkinExtrapol::~QRVSkinExtrapol() = default;

void QRVSkinExtrapol::Append(QRVEdge* edge, double length) { _pushes.push_back({edge, length, nullptr}); }
void QRVSkinExtrapol::Append(const QRVListPtrQRVEdge& edges, double length) {
  for (QRVEdge* edge : edges) Append(edge, length);
}

int QRVSkinExtrapol::RunOperator() {
  SetResult(nullptr);
  SetResult(Extended(*this, _skin, _pushes, _propagate, false));
  return 0;
}

QRVSkinExtrapol* QRVCreateSkinExtrapol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin) {
  return new QRVSkinExtrapol(factory, topData, skin);
}

QRVFuzzyExtrapolOpe::QRVFuzzyExtrapolOpe(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
    : QRVTopOperator(factory, topData), _skin(skin) {
  AddInputBody(skin);
}
QRVFuzzyExtrapolOpe::~QRVFuzzyExtrapolOpe() = default;

void QRVFuzzyExtrapolOpe::Append(const QRVListPtrQRVEdge& edges, QRVBody* limit, QRVBody*) {
  for (QRVEdge* edge : edges) _pushes.push_back({edge, 0, limit});
  AddInputObject(limit, Referred);
}

int QRVFuzzyExtrapolOpe::RunOperator() {
  SetResult(nullptr);
  for (const QRVSkinPush& push : _pushes)
    if (!push.limit) QRV_SHAPE_OP_FAIL(MissingOperand);
  SetResult(Extended(*this, _skin, _pushes, false, _onlyAdded));
  return 0;
}

QRVFuzzyExtrapolOpe* QRVCreateFuzzyExtrapolOpe(QRVGeoFactory* factory, const QRVTopData* topData,
                                               QRVBody* skin) {
  return new QRVFuzzyExtrapolOpe(factory, topData, skin);
}

QRVSkinExtrapolation::QRVSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin,
                                           QRVBody* wires)
    : QRVTopOperator(factory, topData), _skin(skin), _wires(wires) {
  AddInputObject(skin, Referred);
  AddInputObject(wires, Referred);
}

void QRVSkinExtrapolation::SetUntilBody(QRVBody* limit, int) {
  _limit = limit;
  AddInputObject(limit, Referred);
}

int QRVSkinExtrapolation::RunOperator() {
  SetResult(nullptr);
  if (!_wires || !_limit) QRV_SHAPE_OP_FAIL(MissingOperand);
  std::vector<QRVSkinPush> pushes;
  for (QRVCell* edge : _wires->GetAllCells(1)) pushes.push_back({static_cast<QRVEdge*>(edge), 0, _limit});
  SetResult(Extended(*this, _skin, pushes, false, true));
  return 0;
}

QRVSkinExtrapolation* QRVCreateSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData,
                                                 QRVBody* skin, QRVBody* wires) {
  return new QRVSkinExtrapolation(factory, topData, skin, wires);
}
