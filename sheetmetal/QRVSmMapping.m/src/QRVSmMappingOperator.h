// The geometric work of a mapping between the views: the cells of the prepared body are moved by the map
// transformations of their table, the tears at the borders between transformations are followed, and the
// image is laid on the target body of the destination view when asked.
#pragma once

#include <memory>

#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVZLPMappingHashTable.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVKBWJournalList;
class QRVVertex;
using QRVListPtrQRVVertex = QRVList<QRVVertex*>;

class QRV_EXPORT QRVSmMappingOperator : public QRVZLPVirtualTopOperator {
 public:
  QRVSmMappingOperator(QRVGeoFactory* factory, QRVTopData& topData);
  ~QRVSmMappingOperator() override;

  void SetDimension(short dimension) { _dimension = dimension; }
  void SetApplyMode(short mode) { _applyMode = static_cast<unsigned short>(mode); }
  void SetBodyToTransform(QRVBody* body) { _bodyToTransform = body; }
  void SetUnifiedBody(QRVBody* body) { _unifiedBody = body; }
  void SetSupport(QRVBody* body, unsigned char lyingOn) { _support = body, _supportLyingOn = lyingOn; }
  void SetTarget(QRVBody* body, unsigned char lyingOn) { _target = body, _targetLyingOn = lyingOn; }
  // Not owned.
  void SetMappingTable(QRVZLPMappingHashTable* table) { _table = table; }
  void SetRipMode(const short& rip) { _rip = static_cast<unsigned short>(rip); }
  // Taken only when both lists have the same length.
  void SetRipVertices(const QRVListPtrQRVVertex& starts, const QRVListPtrQRVVertex& ends);
  void SetMaxDistance(const double& distance) { _maxDistance = distance; }
  void SetExtrapolationMode(const unsigned char& mode) { _extrapolationMode = mode; }
  // The result is then laid on the target by projection.
  void SetMultiLyingOnLink(const unsigned char& link) { _noConnexResult = 1, _multiLyingOnLink = link; }
  void SetOverlapDetected(const unsigned char& overlap) { _overlapDetected = overlap; }

  HRESULT GetStatus() const { return _status; }
  unsigned char IsRippedResult() const { return _ripped; }
  // The torn result kept before its tears were closed; the flag tells whether it can serve as it is.
  QRVBody* GetRippedResult(unsigned char& usable) const;
  QRVBody* GetLimitedInput() const { return _limitedInput; }
  const QRVListPtrQRVVertex& GetRipStartLimits() const { return _ripStartLimits; }
  const QRVListPtrQRVVertex& GetRipEndLimits() const { return _ripEndLimits; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream);
  // The configuration and journal of a replayed operator's top data, which the operator then keeps: they
  // die with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal);

  // A lay-down's journal as the mapping keeps it: its creations become modifications, and the deleted
  // cells and the cells of the support leave it.
  static void TidyJournal(QRVKBWJournalList& journal, QRVBody* support);

 protected:
  int RunOperator() override;

 private:
  void SetUpTransformations();
  QRVBody* MapCells(QRVKBWJournalList& local);
  void AddRipsOfTheCallersPairs(const QRVKBWJournalList& journal);
  void ReportSplitVertices(QRVKBWJournalList& journal, QRVKBWJournalList& local) const;
  void CleanRipLimits(QRVBody* mapped);
  QRVBody* LayOnTarget(QRVBody* mapped, QRVKBWJournalList& local);
  QRVBody* LayDownWithTolerance(QRVTopData& topData, QRVBody* body, QRVBody* on);
  QRVBody* LayDownWithOverlap(QRVKBWJournalList* into, QRVBody* mapped);
  QRVBody* LayDownByDomains(QRVKBWJournalList& journal, QRVBody* mapped);
  void MergeTearsAcrossLostPieces(QRVKBWJournalList& journal, QRVBody* laid);
  bool RipLimitsShowAProblem(QRVBody* laid) const;
  QRVBody* CloseRips(QRVBody* laid, QRVKBWJournalList& local);
  bool IsTheTornCurve(QRVBody* torn, QRVBody* closed, QRVKBWJournalList& local) const;
  HRESULT RestoreLengths(QRVBody*& result, QRVKBWJournalList& local);

  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
  QRVZLPMappingHashTable* _table = nullptr;
  std::unique_ptr<QRVZLPMappingHashTable> _ownTable;
  double _maxDistance;
  short _dimension = -1;
  unsigned short _applyMode = 0;
  unsigned short _rip = 0;
  QRVBody* _unifiedBody = nullptr;
  QRVBody* _bodyToTransform = nullptr;
  QRVBody* _support = nullptr;
  QRVBody* _target = nullptr;
  QRVBody* _mapped = nullptr;
  QRVBody* _rippedResult = nullptr;
  QRVBody* _limitedInput = nullptr;
  unsigned char _supportLyingOn = 0, _targetLyingOn = 0, _noConnexResult = 0, _multiLyingOnLink = 1;
  unsigned char _overlapDetected = 0, _extrapolationMode = 0, _ripped = 0;
  HRESULT _status = S_OK;
  QRVListPtrQRVVertex _ripStartLimits, _ripEndLimits;
  QRVListPtrQRVVertex _ripStartPairs, _ripEndPairs;
};

QRV_EXPORT QRVSmMappingOperator* QRVSmCreateMappingOperator(QRVGeoFactory* factory, QRVTopData* topData);
extern "C" QRV_EXPORT QRVSmMappingOperator* QRVCreateQRVSmMappingOperator(QRVGeoFactory* factory,
                                                                          QRVTopData& topData);
extern "C" QRV_EXPORT QRVSmMappingOperator* QRVLoadQRVSmMappingOperator(QRVKBWStream& stream, void* unused,
                                                                        short version);
