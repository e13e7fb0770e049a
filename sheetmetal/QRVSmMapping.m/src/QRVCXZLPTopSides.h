// The side of a profile on a support face, behind its public facade.
#pragma once

#include <memory>

#include "QRVCell.h"
#include "QRVHashTable.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPTopSides.h"

class QRVEdge;
class QRVFace;

class QRVCXZLPTopSides final : public QRVZLPTopSides {
 public:
  QRVCXZLPTopSides(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile, QRVBody* support);
  ~QRVCXZLPTopSides() override;

  void GetSideDirection(double point[3], double direction[3]) override;

  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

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
  // Levels of the sheet-metal modification at which the choice of the piece changed.
  static constexpr short SplitAndSelectLevel = 27;  // above, the support is split and the piece selected
  static constexpr short MostEdgesLevel = 17;       // from here, the older choice takes the most edges
  static constexpr short CountedEdgesLevel = 8;     // below, the older choice looks for the profile's loops

  void CollectSupportFaces();
  QRVBody* SplitAndSelect();
  QRVBody* Disconnect();
  QRVFace* PieceWithMostEdges() const;
  QRVFace* PieceWithFewestEdgesAboveTheProfile() const;
  QRVFace* PieceHoldingTheProfileLoops(QRVKBWJournalList& journal) const;
  void SideEdgesAlong(QRVFace& piece, bool turnTheCutPiece = false);
  short SignInTheProfile(const QRVEdge& edge) const;
  void TurnClosedWiresAroundWhatTheyCut(QRVBody& copy);
  QRVBody* BuildResult(QRVBody* body);
  QRVBody* CopyOfTheProfile();
  void ComputeSide(QRVEdge& edge, short orientation);
  void ReportKeptAndDeleted(QRVBody& result);
  short Level() const;
  [[noreturn]] void Fail(int line) const;

  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _replayJournal;
  QRVBody* _profile;
  QRVBody* _support;
  QRVBody* _splitSupport = nullptr;
  double _sideDirection[3] = {1, 0, 0};
  double _sidePoint[3] = {0, 0, 0};
  short _firstEdgeOrientation = 2;
  short _sideSign = 1;
  QRVListPtrQRVCell _sidedEdges;
  QRVList<short> _edgeOrientations;
  std::unique_ptr<QRVPointerSet<QRVCell>> _supportFaces = std::make_unique<QRVPointerSet<QRVCell>>();
  int _profileDomainCount = 0;
  int _supportFaceCount = 0;
};
