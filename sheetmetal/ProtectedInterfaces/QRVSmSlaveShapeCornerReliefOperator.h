// The relief wires of the corners in the second view of a part (the slave view), once the shape operator
// made them in the master view. Each wire is drawn as the shape operator draws it, but the relief
// operator's own orders stay in a local journal: the journal of the run presents each new edge as the
// modification of the master edge it corresponds to, so that a relief has one identity in both views.
//
// The correspondence goes through the transformation edges of the master view: each carries the map of
// the face it lies on and, as support, that face's counterpart in this view. A point of a new edge is
// carried back into the master view by that map and laid on the master wires; the master edge it lands
// on is the one the new edge modifies. A wire that corresponds to no master wire fails the run with
// "QRVBendoraInputError_ERR_0762".
//
// The transformation edges are the caller's, except those read from a replay record.
#pragma once

#include "QRVDomain.h"
#include "QRVMapTransformation.h"
#include "QRVSmShapeCornerReliefOperator.h"

class QRV_EXPORT QRVSmSlaveShapeCornerReliefOperator : public QRVSmShapeCornerReliefOperator {
 public:
  QRVSmSlaveShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The dual body is the sheet of the master view, the master shape its relief wires.
  QRVSmSlaveShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                      const QRVListPtrQRVSmProfile& profiles, QRVBody* dualBody,
                                      QRVBody* masterShape,
                                      const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, double thickness,
                                      QRVMapTransformationMode mode);
  ~QRVSmSlaveShapeCornerReliefOperator() override;

  QRVBody* GetDualBody() const { return _dualBody; }
  void SetDualBody(QRVBody* body) { _dualBody = body; }
  QRVBody* GetMasterShape() const { return _masterShape; }
  void SetMasterShape(QRVBody* body) { _masterShape = body; }
  // Empties the output, then appends the pointers.
  void GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const;
  // Forgets the edges held (deleting none), then appends the pointers.
  void SetTransfoEdges(const QRVListPtrQRVSmRootTransfoEdge& edges);

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // After the shape operator's values: the dual body, the master shape, the transformation edges.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  // The relief operator's wire, journaled as modifications of the master wire's edges.
  HRESULT CreateWireRelief(QRVTopData& topData, QRVSmProfile* profile, QRVSmFacesInReach& faces,
                           QRVBody*& wire) override;

  // The orders of one new wire body in the journal: master edge -> new edge for every pair, the
  // extremity orders of the wires, and a deletion for each master edge without a counterpart.
  HRESULT CreateModifJournal(QRVKBWJournalList* journal, QRVBody* wire);
  // The edges of the wire with the map of the face each lies on (null when none), and the master wires
  // that share transformation edges with it; "QRVBendoraInputError_ERR_0762" when there is none.
  HRESULT GetWireTransformation(QRVWire* wire, const QRVListPtrQRVWire& masterWires, QRVListPtrQRVEdge& edges,
                                QRVListPtrQRVIMapTransformation& transformations,
                                QRVListPtrQRVWire& concernedWires);
  // The master edge of each edge, in order; emptied on failure.
  HRESULT GetInitialEdges(const QRVListPtrQRVEdge& edges,
                          const QRVListPtrQRVIMapTransformation& transformations,
                          const QRVListPtrQRVWire& masterWires, QRVListPtrQRVEdge& masterEdges);
  // The master edge on which a point of the edge lands once carried into the master view.
  HRESULT GetInitialEdge(QRVEdge* edge, QRVIMapTransformation* transformation, QRVBody* masterWireBody,
                         QRVBody* targetBody, QRVEdge*& masterEdge);

 private:
  QRVListPtrQRVSmRootTransfoEdge _transfoEdges;
  QRVBody* _masterShape = nullptr;
  QRVBody* _dualBody = nullptr;
  int _transformCounter = 0;
  int _wireCounter = 0;
};

extern "C" QRV_EXPORT QRVSmSlaveShapeCornerReliefOperator* QRVCreateQRVSmSlaveShapeCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData* topData);
extern "C" QRV_EXPORT QRVSmSlaveShapeCornerReliefOperator* QRVLoadQRVSmSlaveShapeCornerReliefOperator(
    QRVKBWStream& stream, void*, short version);
