// The closing of a cyclic chain of wires, such as the wires of a profile in order, each meant to meet the
// one before it and the one after it. Each wire is cut back to where it meets its two neighbours. Where
// it does not meet one, the end of one of the two is projected on the other: the projection limits the
// neighbour, and a straight gap wire bridges the opening from the end to its projection.
//
// The outputs are the relimited wires, one per wire of the chain, the gap wires, and a result body that
// holds the first domain of each of them.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVDomain;
class QRVVertex;

class QRV_EXPORT QRVSmAnalyzeWireOpRes : public QRVZLPVirtualTopOperator {
 public:
  QRVSmAnalyzeWireOpRes(QRVGeoFactory* factory, QRVTopData& topData);
  ~QRVSmAnalyzeWireOpRes() override;

  // The chain, in order; the last wire is followed by the first.
  void SetFailedWireList(const QRVListPtrQRVBody& wires) { _wires = wires; }
  void GetGAPBodies(QRVListPtrQRVBody& bodies) const { bodies = _gapBodies; }
  void GetRelimitedBodies(QRVListPtrQRVBody& bodies) const { bodies = _relimitedBodies; }

  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInput(QRVKBWStream& stream) override;
  // The wires of a record, found again in the operator's factory by their tags.
  void ReadInput(QRVKBWStream& stream);
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  // The configuration and journal of a replayed operator's top data, which the operator then keeps: they
  // die with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _recordJournal = std::move(journal);
  }

  static constexpr short recordVersion = 1;

 protected:
  // 0 when every wire of the chain got a relimited body, 1 otherwise.
  int RunOperator() override;

  // Where two bodies meet, or null.
  QRVBody* IntersectBodyBody(QRVBody* first, QRVBody* second);
  // The vertex that limits the wire at the side of a neighbour it does not meet, or null. Of the two, the
  // body that is still modifiable has its end projected on the frozen one: for that body the answer is
  // its end nearer the other, for the frozen one the projection of that end. The gap wire is made on the
  // modifiable body's turn.
  QRVVertex* CompuetRelimitVertex(QRVBody* wire, QRVBody* neighbour);
  // The distance from the vertex to its projection on the target. The projected vertex is null when the
  // projection found no single foot, and then the distance means nothing; the projection body, the
  // caller's to remove, is whatever the projection made, null only when it failed outright.
  double ProjectVtxOnEdge(QRVTopData& topData, QRVVertex* vertex, QRVBody* target, QRVVertex*& projected,
                          QRVBody*& projection);
  // The length along the wire between the points of the two vertices, which need only lie on it.
  HRESULT ComputeDistancePtPtAlongWire(QRVVertex* from, QRVVertex* to, QRVBody* wire, double& distance);
  // The wire cut back between the two limits; a closed wire keeps the longer of its two arcs.
  HRESULT ComputeRelimitWire(QRVBody* wire, QRVDomain* startLimit, QRVDomain* endLimit, QRVBody*& relimited);
  // Hands the journal to the operator's, which is then compacted; without one the journal is deleted.
  void InsertJournal(std::unique_ptr<QRVKBWJournalList> journal);

 private:
  // The limit of the wire at the side of the neighbour: the first domain of where they meet (`met`) or,
  // when they do not meet, a vertex domain of the wire's own making (not in its body) holding the relimit
  // vertex.
  QRVDomain* LimitAgainst(QRVBody* wire, QRVBody* neighbour, QRVBody* met);
  QRVBody* SplitWire(QRVBody* wire, QRVBody* limits, int mode, std::unique_ptr<QRVKBWJournalList>& journal);
  // The length of the first wire of the body between its two ends, or 0.
  double LengthOfFirstWire(QRVBody* body);
  void MakeGapWire(QRVVertex* from, QRVVertex* to);

  QRVListPtrQRVBody _wires;
  QRVListPtrQRVBody _gapBodies;
  QRVListPtrQRVBody _relimitedBodies;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

extern "C" QRV_EXPORT QRVSmAnalyzeWireOpRes* QRVLoadQRVSmAnalyzeWireOpRes(QRVKBWStream& stream, void* unused,
                                                                          short version);
