// The folded shape of a surface hopper: the hopper's surface cut open along its reference wire, at its
// invariant point and along its tear wires, offset when the hopper has an offset, with the cells of the
// result that carry the reference wire, the tear wires, the invariant point and the fixed edges.
//
// Make it with CreateHopperFDShapeOperator, set the hopper's type, flags, bodies and cells, run it, take
// its result and read the carried cells back with GetInputDataForUnfolding, delete it. Run throws
// "QRVBendoraInputError_ERR_Hopper_FD_0603" whatever went wrong inside.
//
// The bodies given belong to the caller: the operator removes from the factory only the bodies it made
// itself and no longer needs (the reference wire cut at the invariant point, the surface before its
// offset).
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVVertex.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWOutput;
class QRVKBWStream;
class QRVSmSaveNKBW;
class QRVZLPTopDisconnect;

class QRV_EXPORT QRVSmHopperFDShapeOperator : public QRVZLPVirtualTopOperator {
 public:
  // The version of the operator's own record.
  static constexpr short RecordVersion = 1;
  // The stream version from which the record holds the offset.
  static constexpr short StreamVersion = 2;

  // Every body may be null; without top data the operator has no configuration and no journal.
  QRVSmHopperFDShapeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* surface, QRVBody* refWire,
                             QRVBody* tearWire);
  ~QRVSmHopperFDShapeOperator() override;

  // 0 classic, 1 connected, 2 fixed edges.
  void SetSurfacicHopperType(int type) { _surfacicHopperType = type; }
  void SetIsTearWireIdenticalToRefWire(bool identical) { _isTWIdenticalToRW = identical; }
  // Whether the reference wire, the tear wires and the invariant point are curves and a point to cut the
  // surface with, rather than cells of the surface.
  void SetIsDisconnectByRefWire(bool cut) { _isDisconnectByRefWire = cut; }
  void SetIsDisconnectByTearWire(bool cut) { _isDisconnectByTearWire = cut; }
  void SetIsDisconnectByInvPoint(bool cut) { _isDisconnectByInvPoint = cut; }
  void SetInvariantVertexBody(const QRVBody_var& body) { _invariantVertexBody = body; }
  void SetFixedEdgesBody(const QRVBody_var& body) { _fixedEdgesBody = body; }
  void SetOffsetValueToOffsetHopper(double offset) { _offset = offset; }
  // Each empties its list and appends the cells given.
  void SetInvariantVertex(const QRVListPtrQRVVertex& vertices);
  void SetRefWireEdges(const QRVListPtrQRVEdge& edges);
  void SetTearWireEdges(const QRVListPtrQRVEdge& edges);
  void SetFixedEdges(const QRVListPtrQRVEdge& edges);

  // After the run: the cells of the result that carry the reference wire, the tear wires, the invariant
  // point and the fixed edges. Each output is emptied first.
  void GetInputDataForUnfolding(QRVListPtrQRVEdge& refWireEdges, QRVListPtrQRVEdge& tearWireEdges,
                                QRVListPtrQRVVertex& invariantVertices, QRVListPtrQRVEdge& fixedEdges) const;

  // The vertex of the body nearest to the given one, the first on ties. E_FAIL for a null vertex or body
  // and for a body none of whose vertices can be measured.
  static HRESULT FindVertexImageOfVertex(QRVVertex* vertex, QRVBody* body, QRVVertex*& image);

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  // Every body tag is written, 0 for an absent body, so that the record always holds what is read.
  void WriteInput(QRVKBWStream& stream) override;
  // The values in the order written; the offset only from stream version 2. Refuses a tag that names
  // something other than a body and a cell list longer than the data left.
  void ReadInput(QRVKBWStream& stream, const QRVListPtrQRVGeometry& consumed,
                 const QRVListPtrQRVGeometry& referred, short streamVersion);
  void RequireDefinitionOfInputAndOutputObjects() override;

 protected:
  int RunOperator() override;

  HRESULT ComputeFDShapeBody_Classic();
  HRESULT ComputeFDShapeBody_Connected();
  HRESULT ComputeFDShapeBody_FixedEdges();
  // Replaces the body by its offset at the hopper's offset and carries the cells over; the body before
  // the offset is removed. Fails when the offset cannot be made.
  HRESULT ModifyShapeToOffsetShapeBody(QRVBody_var& body, QRVKBWJournalList* journal);
  HRESULT ModifyInputsForOffsetShape(QRVBody* body, QRVBody* offsetBody, QRVKBWJournalList* journal);

 private:
  struct Disconnection;
  // Cuts the body with the cutter into the disconnection given: its result, its local journal and its
  // images. S_OK also when the cut gives no result; the error's code when it fails.
  HRESULT Disconnect(QRVBody* body, QRVBody* cutter, Disconnection& cut) const;
  HRESULT ComputeWithoutReferenceWire(bool fixedEdges);
  QRVBody* CopyOfSurface() const;
  // Whether the working body holds a domain; an empty one is removed and forgotten.
  bool HasShape(QRVBody_var& working);

  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration;
  QRVListPtrQRVEdge _refWireEdges;
  QRVListPtrQRVEdge _tearWireEdges;
  QRVListPtrQRVEdge _fixedEdges;
  QRVListPtrQRVVertex _invariantVertices;
  QRVBody_var _surfaceBody;
  QRVBody_var _refWireBody;
  QRVBody_var _tearWireBody;
  QRVBody_var _invariantVertexBody;
  QRVBody_var _fixedEdgesBody;
  bool _isTWIdenticalToRW = false;
  bool _isDisconnectByRefWire = false;
  bool _isDisconnectByTearWire = false;
  bool _isDisconnectByInvPoint = false;
  double _offset = 0;
  int _surfacicHopperType = 0;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
};

// Null when the allocation fails.
QRV_EXPORT QRVSmHopperFDShapeOperator* CreateHopperFDShapeOperator(QRVGeoFactory* factory,
                                                                   QRVTopData* topData, QRVBody* surface,
                                                                   QRVBody* refWire, QRVBody* tearWire);
extern "C" {
// Without bodies, on a copy of the top data.
QRV_EXPORT QRVSmHopperFDShapeOperator* QRVCreateQRVSmHopperFDShapeOperator(QRVGeoFactory* factory,
                                                                           QRVTopData* topData);
// Null for a record of another version; a replayed operator runs the classic computation.
QRV_EXPORT QRVSmHopperFDShapeOperator* QRVLoadQRVSmHopperFDShapeOperator(QRVKBWStream& stream, void*,
                                                                         short version);
}
