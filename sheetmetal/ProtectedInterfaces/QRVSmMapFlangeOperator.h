// The map operator of flange map transformations: it carries a body between the folded and the flat view
// across a flange, or a bent face, whose transformation is not rigid. Each domain of the body goes to the
// unfolded-aero operator with the flange's reference geometry, and its image is laid on the target by
// closest projection.
//
// The reference geometry comes from the flange map data that made the operator, or from the geometric
// definition of the map object that the extension on "QRVSmMapFlange" extends. A failure throws the
// stored error from the run.
#pragma once

#include <memory>

#include "QRVMapObject.h"
#include "QRVMapOperator.h"
#include "QRVMathVector.h"

class QRVKBWOutput;
class QRVKBWStream;
class QRVExtKBWReplay;
class QRVSmMapFlangeData;
class QRVTopUnFoldedAeroOperator;

class QRV_EXPORT QRVSmMapFlangeOperator : public QRVMapOperator {
 public:
  QRVSmMapFlangeOperator(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVSmMapFlangeOperator() override;

  // Not owned.
  void SetMapFlangeData(QRVSmMapFlangeData* data) { _mapData = data; }
  QRVSmMapFlangeData* GetMapFlangeData() const { return _mapData; }
  void SetGeometricDefinition(QRVIMapGeometric* definition) { _definition = definition; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInput(QRVKBWStream& stream, short version);
  // The journal of a replayed operator's top data, which the operator then keeps.
  void AdoptJournal(std::unique_ptr<QRVKBWJournalList> journal) { _recordJournal = std::move(journal); }

 protected:
  int RunOperator() override;

 private:
  HRESULT MapDomain(QRVBody* body, QRVBody*& mapped);
  HRESULT SetUpAero(QRVTopUnFoldedAeroOperator& aero);
  HRESULT SetUpAeroFromData(QRVTopUnFoldedAeroOperator& aero);
  HRESULT SetUpAeroFromDefinition(QRVTopUnFoldedAeroOperator& aero);
  HRESULT AcceptDomains(QRVBody& mapped, const QRVBody& aeroResult, short level) const;
  HRESULT Fail(const char* key, int line);

  QRVBody_var _definitionBody;
  QRVIMapGeometric_var _definition;
  QRVMathVector _targetVector{1, 0, 0};
  QRVMathVector _sourceVector{1, 0, 0};
  QRVSmMapFlangeData* _mapData = nullptr;
  int _completedLevel = -1;
  // The data a replayed operator read, and the journal of its record.
  std::unique_ptr<QRVSmMapFlangeData> _replayData;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

extern "C" QRV_EXPORT QRVSmMapFlangeOperator* QRVLoadQRVSmMapFlangeOperator(QRVKBWStream& stream, void*,
                                                                            short version);
