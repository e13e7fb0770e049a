// The operator that carries relief wires drawn in one view of the part into the other view and lays them
// on the sheet there.
//
// Its input is a wire body lying on the sheet of the source view (the support body) and the transformation
// edges of that wire: each names an edge of the wire, the map of the face the edge lies on and, as its
// support, that face's counterpart in the target view. The dual body is the sheet of the target view.
// The shape step maps the wire by those maps onto a skin of the dual body around the supports; the result
// step lays it on that skin, parts it where it passes from one support to the next and joins the pieces
// again where the views disagree. The journal leads from the wire's cells to the result's.
//
// The target, transformed, before-the-cut and before-the-extension bodies of a run stay in the factory for
// inspection until the next shape step or the operator's end; the result of a successful run is handed out.
#pragma once

#include "QRVMapObject.h"
#include "QRVSmRootCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmTransformCornerReliefShapeOperator : public QRVSmRootCornerReliefInternalOperator {
 public:
  QRVSmTransformCornerReliefShapeOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The list of edge pointers is copied; the edges stay the caller's.
  QRVSmTransformCornerReliefShapeOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                          QRVBody* dual, QRVBody* wire,
                                          const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                          QRVMapTransformationMode mode);
  ~QRVSmTransformCornerReliefShapeOperator() override;

  QRVBody* GetDualBody() const { return _dualBody; }
  void SetDualBody(QRVBody* dual) { _dualBody = dual; }
  QRVBody* GetWireBody() const { return _wireBody; }
  void SetWireBody(QRVBody* wire) { _wireBody = wire; }
  QRVMapTransformationMode GetTransformationMode() const { return _mode; }
  void SetTransformationMode(QRVMapTransformationMode mode) { _mode = mode; }
  // Empties the output, then appends the edges.
  void GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const;
  // Forgets the edges held (without deleting them), then takes the given ones.
  void SetTransfoEdges(const QRVListPtrQRVSmRootTransfoEdge& edges);

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The intermediate bodies of the last run, null when it made none or forgot them.
  QRVBody* GetTargetBody() const { return _targetBody; }
  QRVBody* GetTransformedBody() const { return _transformedBody; }
  QRVBody* GetBodyBeforeCut() const { return _bodyBeforeCut; }
  QRVBody* GetBodyBeforeExtension() const { return _bodyBeforeExtension; }

 protected:
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;
  HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* shape, QRVBody*& result) override;

  // Removes each intermediate body of the last run from the factory and forgets it.
  void RemoveInternalTransformBody();

 private:
  // The steps of the result: the wire parted where it crosses supports, and the pieces joined again.
  HRESULT CutAtSupports(QRVKBWJournalList* journal, QRVBody*& result);
  HRESULT ExtendPieces(QRVKBWJournalList* journal, QRVBody*& result);

  QRVBody* _dualBody = nullptr;
  QRVBody* _wireBody = nullptr;
  QRVListPtrQRVSmRootTransfoEdge _transfoEdges;
  QRVMapTransformationMode _mode = FoldToUnfold;

  QRVBody* _targetBody = nullptr;
  QRVBody* _transformedBody = nullptr;
  QRVBody* _bodyBeforeCut = nullptr;
  QRVBody* _bodyBeforeExtension = nullptr;
};

// A new operator without inputs, on a copy of the top data; null without top data. The caller deletes it.
extern "C" QRV_EXPORT QRVSmTransformCornerReliefShapeOperator*
QRVCreateQRVSmTransformCornerReliefShapeOperator(QRVGeoFactory* factory, QRVTopData* topData);
// The operator rebuilt from its replay record, null when the record holds no factory.
extern "C" QRV_EXPORT QRVSmTransformCornerReliefShapeOperator* QRVLoadQRVSmTransformCornerReliefShapeOperator(
    QRVKBWStream& stream, void* unused, short version);
