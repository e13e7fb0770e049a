/*
 * Runs QRVLayDownRun, which lays a body's wires and loose vertices on a support, behind three
 * operators that differ in where the tolerance, covered faces and carrier mode come from. Each
 * RunOperator clears its result, stops if an input is missing, builds a run for that one call and
 * publishes the body it returns. The run also records the source of each edge it lays through the
 * function at the top, and the lookup beside it reads that record back.
 */
#include "sheet/QRVLayDown.h"

#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVLayDownRun.h"

// The source is noted on the laid edge in its factory, and goes when the laid edge is freed.
void QRVLaidSourceRecord(const QRVEdge& laid, const QRVEdge& source) {
  // The key is the laid edge's address and the value its source's tag, so recording the same edge
  // again replaces the source.
  laid.GetFactory()->State().laidSources[&laid] = source.GetPersistentTag();
}

// Gives null for an edge that has no factory or was never recorded, and for a tag whose object is
// not an edge.
QRVEdge* QRVLaidSourceOf(const QRVEdge& laid) {
  const QRVGeoFactory* factory = laid.GetFactory();
  if (!factory) return nullptr;
  const auto& sources = factory->State().laidSources;
  const auto found = sources.find(&laid);
  if (found == sources.end()) return nullptr;
  return dynamic_cast<QRVEdge*>(factory->FindObjectFromTag(found->second, 1, QRVTypeCode::Edge));
}

QRVLayDownOperator::QRVLayDownOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                       QRVBody* support, int)
    : QRVTopOperator(factory, topData), _body(body), _support(support) {
  AddInputObject(body, Referred);
  AddInputObject(support, Referred);
}

int QRVLayDownOperator::RunOperator() {
  SetResult(nullptr);
  // Set before the early return, so missing input or a null result leaves PartlyLaid standing.
  _analysis = PartlyLaid;
  if (!_body || !_support || !GetFactory()) return 0;
  // Building the run may reuse the factory's last reading of this support, if faces and tolerance
  // match and nothing was edited since.
  QRVLayDownRun run(*GetFactory(), *_support, _covered, _tolerance, _carrierMode, GetJournal());
  QRVBody* result = run.Run(*_body);
  if (result) {
    result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
    if (run.WhollyLaid()) _analysis = WhollyLaid;
  }
  SetResult(result);
  // The return is 0 even when nothing was laid; only the null result tells.
  return 0;
}

QRVLayDownOperator* QRVCreateTopLayDown(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                        QRVBody* support) {
  if (!factory || !body || !support) return nullptr;
  return new QRVLayDownOperator(factory, topData, body, support);
}

QRVTopPoseSur::QRVTopPoseSur(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                             QRVBody* support, double tolerance)
    : QRVHybProject(factory, topData, body, support), _body(body), _support(support), _tolerance(tolerance) {}

int QRVTopPoseSur::RunOperator() {
  SetResult(nullptr);
  if (!_body || !_support || !GetFactory()) return 0;
  // The run narrows carriers only in mode 1, so with 2 a piece held by two faces keeps both.
  QRVLayDownRun run(*GetFactory(), *_support, GetCoveredFaces(), _tolerance, 2, GetJournal());
  QRVBody* result = run.Run(*_body);
  if (result) result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}

QRVHybProject* QRVCreateTopPoseSur(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                   QRVBody* support, double tolerance, int) {
  if (!factory || !body || !support) return nullptr;
  return new QRVTopPoseSur(factory, topData, body, support, tolerance);
}

namespace {
// The letter of the envelope: a lay-down at sqrt(3) times the resolution.
class ProjectLetter : public l_QRVZLPTopOperator {
 public:
  ProjectLetter(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope, QRVBody* body,
                QRVBody* support)
      : l_QRVZLPTopOperator(factory, topData, envelope), _body(body), _support(support) {}
  int mode = 2;

 protected:
  int RunOperator() override {
    SetResult(nullptr);
    if (!_body || !_support || !GetFactory()) return 0;
    // An empty covered list admits all faces of the support. A resolution of 0.001 would give a
    // tolerance of about 0.00173.
    QRVLayDownRun run(*GetFactory(), *_support, {}, std::sqrt(3.0) * GetResolution(), mode, GetJournal());
    QRVBody* result = run.Run(*_body);
    if (result) result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
    SetResult(result);
    return 0;
  }

 private:
  QRVBody* _body;
  QRVBody* _support;
};
}  // namespace

QRVZLPTopProject::QRVZLPTopProject(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body,
                                   QRVBody* support) {
  SetLetter(std::make_unique<ProjectLetter>(factory, topData, this, body, support));
}

// The unchecked cast relies on the constructor having installed a ProjectLetter. The mode is read
// when the operator runs, so a later change does not affect a finished result.
void QRVZLPTopProject::SetMode(int mode) { static_cast<ProjectLetter*>(GetLetterObject())->mode = mode; }

QRVZLPTopProject* QRVCreateZLPTopProject(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body,
                                         QRVBody* support) {
  if (!factory || !body || !support) return nullptr;
  return new QRVZLPTopProject(factory, topData, body, support);
}
