// The closing of the gaps of a curve body on a support, behind its public facade.
#pragma once

#include <memory>
#include <vector>

#include "QRVCell.h"
#include "QRVHashTable.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPTopExtrapol.h"

class QRVEdge;
class QRVVertex;

class QRVCXZLPTopExtrapol final : public QRVZLPTopExtrapol {
 public:
  QRVCXZLPTopExtrapol(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* input, QRVBody* support);
  ~QRVCXZLPTopExtrapol() override;

  void AddVertexPair(QRVVertex* start, QRVVertex* end) override;
  QRVCell* NextClosingEdge(QRVCell* previous) override;
  unsigned char IsInputKept() const override { return _inputKept; }
  void SetMaxDistance(const double& distance) override { _maxDistance = distance; }

  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

  // The replay loader records its pairs directly, as they were recorded.
  void RecordPair(QRVVertex* start, QRVVertex* end) {
    if (start) _pairs.Insert(start, end);
  }
  // The configuration and journal of a replayed operator's top data, which the operator then keeps: they
  // die with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _replayJournal = std::move(journal);
  }
  static constexpr short recordVersion = 1;

 protected:
  int RunOperator() override;

 private:
  struct Pair {
    QRVVertex* start;
    QRVVertex* end;
  };
  // What one run makes and removes again: the copy of the input, its duplicator, and the local journal
  // and top data under which the copy and the domains are made. The copy's cells go on in the result, so
  // the copy goes alone, once its duplicator has gone.
  struct Run {
    explicit Run(QRVSoftwareConfiguration* configuration)
        : journal(configuration), topData(configuration, &journal) {}
    QRVKBWJournalList journal;
    QRVTopData topData;
    QRVSmOwnedBody copy;
    std::unique_ptr<QRVSmartBodyDuplicator> duplicator;
  };

  // Levels of the sheet-metal modification at which the algorithm changed.
  static constexpr short DrawnInSpaceLevel = 56;   // below, a gap across one face is drawn in that face
  static constexpr short ProjectedBackLevel = 67;  // below, the closed wires are laid down, not projected
  static constexpr short ExtractedSupportLevel =
      132;                                       // from here, a solid support gives the skin under the wires
  static constexpr short HalfCircleLevel = 274;  // from here, a turn of the expected radius is a half circle
  static constexpr short InnerEdgeClearsBorderLevel =
      288;                                       // from here, an inner edge at a support vertex counts
  static constexpr short LoneVertexLevel = 312;  // from here, a projection that leaves a point is redone

  std::vector<Pair> RecordedPairs();
  std::vector<Pair> PairsToClose();
  bool IsOnFreeBorder(const QRVVertex& vertex, short level) const;
  QRVEdge* BuildClosingEdge(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair, short level);
  QRVEdge* BuildInFace(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair, short level);
  QRVEdge* BuildGeneral(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair, short level);
  QRVCurve* ClosingCurve(const QRVEdge& startEdge, const QRVVertex& S, const QRVMathPoint& P1,
                         const QRVMathPoint& P2, short level);
  QRVBody* LayBack(QRVBody* M, short level);
  QRVBody* LayDownOn(QRVTopData& topData, QRVBody* body, QRVBody* support);
  QRVBody* SupportFacesUnder(QRVBody* M, short level);
  short Level() const;
  [[noreturn]] void Fail(int line) const;

  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _replayJournal;
  QRVBody* _input;
  QRVBody* _support;
  std::unique_ptr<QRVKBWHashTableWithAssoc> _pairTable = std::make_unique<QRVKBWHashTableWithAssoc>();
  QRVKBWHashTableWithAssoc& _pairs = *_pairTable;
  QRVListPtrQRVCell _cells;
  QRVList<short> _orientations;
  std::unique_ptr<QRVPointerSet<QRVCell>> _closingEdges = std::make_unique<QRVPointerSet<QRVCell>>();
  unsigned char _generalConstruction = 0;
  unsigned char _inputKept = 0;
  double _maxDistance = QRVMathInfinite;
};
