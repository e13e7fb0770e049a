// The sheet-metal boolean: unites a new thick body (a wall made by a feature) with the sheet, so that the
// result is one sheet of constant thickness whose top and bottom faces stay typed and linked across it.
//
// It works on the skins of both bodies: the wires along which the skin of the new body meets the skin of
// the sheet at borders of both (the junction) cut both skins, trim by thickness rebuilds the solid from
// them, the faces that face each other across the junction are merged where their geometry allows it, and
// face types, links, unfold data and fold/unfold maps are carried onto the result. Bodies that do not meet
// are gathered uncut, with a warning.
//
// Run answers 0 on success and 1 when a stage fails, with no result; 0x80004005 for wrong inputs. Callers
// judge a run by its result body.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVTopOperator.h"

class QRVKBWOutput;
class QRVKBWStream;
class QRVLump;

class QRV_EXPORT QRVSmBooleanOperator : public QRVTopOperator {
 public:
  QRVSmBooleanOperator(QRVGeoFactory* factory, QRVTopData* topData);
  // Without configuration: level -1 and no operator id.
  explicit QRVSmBooleanOperator(QRVGeoFactory* factory);
  ~QRVSmBooleanOperator() override;

  // The thickness, and the offsets (thickness, 0) of the trim.
  void SetThickness(const double& thickness);
  // Appended, each list without duplicates: top/bottom faces of the sheet and of the body to union that
  // cover each other, side faces of the sheet that the body covers.
  void SetCoveredFaces(const QRVListPtrQRVCell& sheetFaces, const QRVListPtrQRVCell& toUnionFaces,
                       const QRVListPtrQRVCell& lateralFaces);
  void SetTearFaces(const QRVListPtrQRVCell& faces);
  // Top and bottom faces of the body to union, linked by position, then the unlinked ones.
  void SetTopBottomInformations(const QRVListPtrQRVCell& tops, const QRVListPtrQRVCell& bottoms,
                                const QRVListPtrQRVCell& unlinkedTops,
                                const QRVListPtrQRVCell& unlinkedBottoms);
  void ForceIntersectionOnTopSkin() { ForceIntersectionOnTopSkinMode = 1; }
  void ForceAllIntersection() { ForceAllIntersectionMode = 1; }
  void ForceNoIntersection() { ForceNoIntersectionMode = 1; }
  void SetNoSimplif() { NoSimplif = 1; }

  QRVBody* GetResult() override { return QRVTopOperator::GetResult(); }
  // The junction wires, or their topology from before a partial top/bottom inversion; null without.
  QRVBody* GetIntersection() const;
  // Appends the warning texts.
  HRESULT GetWarnings(std::vector<std::string>& warnings) const;
  // The side faces of the sheet that a failed run proposes to tear on a second attempt.
  void GetAdditionnalCandidatesToTear(QRVListPtrQRVCell& faces) const { faces = AdditionnalTearFacesList; }
  const QRVListPtrQRVCell& GetNonSimplifiedCells() const { return NonSimplifiedCellsList; }
  const QRVListPtrQRVCell& GetNonMergeableSheetFaces() const { return NonMergeableSheetFaces; }
  const QRVListPtrQRVCell& GetNonMergeableAddedFaces() const { return NonMergeableAddedFaces; }

  // What the record holds, for a rebuilt operator.
  double GetThickness() const { return Thickness; }
  short GetNoSimplif() const { return NoSimplif; }
  unsigned char GetForceAllIntersection() const { return ForceAllIntersectionMode; }
  unsigned char GetForceNoIntersection() const { return ForceNoIntersectionMode; }
  const QRVListPtrQRVCell& GetTopToAddList() const { return TopToAddList; }
  const QRVListPtrQRVCell& GetBottomToAddList() const { return BottomToAddList; }
  const QRVListPtrQRVCell& GetTearFacesList() const { return TearFacesList; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // The fields after "iVersion", as the loader's stream version has them.
  void ReadInput(QRVKBWStream& stream, short version);
  // The configuration and journal of a rebuilt operator's top data, which it keeps for its run: they die
  // with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal);

 protected:
  int RunOperator() override;

 private:
  // Junction and top/bottom stages.
  HRESULT CreateExtract();
  HRESULT ExtendExtractToNeighbours();
  HRESULT CreateIntersection();
  HRESULT ManageTopBottomInversion(const std::vector<QRVLump*>& lumps);
  HRESULT FinalTyping();
  HRESULT Extract(QRVBody* body, int kind, const QRVListPtrQRVCell& faces, QRVBody*& skin);
  HRESULT Intersect(QRVBody* first, QRVBody* second, QRVBody*& wires);
  // Trim, simplification and report stages.
  HRESULT TrimByThick();
  HRESULT ReportTopBottom(QRVKBWJournalList* journal, QRVBody* body);
  HRESULT ReportTransformations(QRVKBWJournalList* journal);
  HRESULT DuplicateImpactedFaces(QRVTopData& topData, QRVBody*& body);

  void AddWarning(const char* key);
  void ReadInputBodies();
  QRVBody* NewBody() const;
  void Remove(QRVBody*& body);
  void AttachMaps(QRVCell* from, QRVCell* to) const;

  // The fields that the record and the dumps name keep those names.
  QRVSoftwareConfiguration_var _configuration;
  short _level = -1;
  QRVGeoFactory_var _factory;
  double Thickness = 0, Offset1 = 0, Offset2 = 0;
  QRVBody* SheetMetalBody = nullptr;
  QRVBody* BodyToUnion = nullptr;
  QRVBody* SkinsBody = nullptr;
  QRVBody* UnionBody = nullptr;
  QRVBody* SheetSkin = nullptr;
  QRVBody* AddedSkin = nullptr;
  QRVBody* TrimmedBody = nullptr;
  QRVBody* RawIntersection = nullptr;
  QRVBody* OpenWires = nullptr;
  QRVBody* JunctionWires = nullptr;
  QRVBody* JunctionTopology = nullptr;
  QRVListPtrQRVCell SheetMetalTopBottomCoveredFacesList, ToUnionTopBottomCoveredFacesList,
      LatteralCoveredFacesList;
  QRVListPtrQRVCell BottomToAddList, TopToAddList, NLBottomToAddList, NLTopToAddList;
  QRVListPtrQRVCell MergeableSheetFaces, MergeableAddedFaces;
  QRVListPtrQRVCell NonSimplifiedCellsList, JunctionSupportEdges, TearFacesList;
  QRVListPtrQRVCell NonMergeableSheetFaces, NonMergeableAddedFaces, AdditionnalTearFacesList;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  std::unique_ptr<QRVTopData> _ownTopData;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _replayJournal;
  short NoSimplif = 0;
  QRVIMapFactory_var _mapFactory;
  unsigned char ForceIntersectionOnTopSkinMode = 0, ForceAllIntersectionMode = 0, ForceNoIntersectionMode = 0;
  std::vector<std::string> _warnings;
};

// Null without a body to add; without a sheet body the operator has a single input.
QRV_EXPORT QRVSmBooleanOperator* QRVCreateSmBooleanOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* sheetBody, QRVBody* bodyToAdd);

// Rebuilds a recorded boolean, or null for a record whose "iVersion" is not 1.
extern "C" QRV_EXPORT QRVSmBooleanOperator* QRVLoadQRVSmBooleanOperator(QRVKBWStream& stream, void* unused,
                                                                        short version);
