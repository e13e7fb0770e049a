// The cutting shape of a 3D hole: the half section revolved a full turn about the hole's axis, its ends
// moved to the start and end limits, the skin of that volume kept where it lies inside the sheet, merged
// on the sheet, duplicated and reversed. It also measures the depth of the hole along its axis.
//
// Make it with QRVSmCreateHole3DOperator, set the depth-only mode, the thread information, the axis, the
// end limit, the start limit and the projection distance in that order, run it (0 on success; on a failed
// revolution GetStatus holds its code), read its result and its depth, delete it. In depth-only mode the
// run stops after the revolution: the depth is measured and there is no result.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeometry.h"
#include "QRVMathVector.h"
#include "QRVTopLimits.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWJournalList;
class QRVKBWOutput;
class QRVKBWStream;
class QRVSmSaveNKBW;
class QRVSoftwareConfiguration;

class QRV_EXPORT QRVSmHole3DOperator : public QRVZLPVirtualTopOperator {
 public:
  QRVSmHole3DOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, QRVBody* profile);
  ~QRVSmHole3DOperator() override;

  void SetDepthOnlyMode(bool depthOnly) { _depthOnly = depthOnly; }
  void SetThreadInformation(int threadIndicator, bool threadParameter, double firstLength,
                            double secondLength, bool limitFlag, bool holeLimit, double holeLimitValue,
                            double limitLength);
  void SetAxis(const QRVMathPoint& origin, const QRVMathDirection& direction);
  void SetEndLimit(QRVTopLimitType type, QRVTopPropagationType propagation, QRVGeometry_var& geometry,
                   QRVBody_var& body);
  // The cells are copied.
  void SetStartLimit(QRVTopLimitType type, QRVTopPropagationType propagation, QRVListPtrQRVCell& cells,
                     double offset, bool offsetFlag, QRVGeometry_var& geometry);
  void SetMaxProjectionDistance(double distance) { _maxProjection = distance; }

  // The depth of the last run, from the origin that was given to it.
  void GetDepth(double& depth) const { depth = _depth; }
  // The code of the last revolution; once negative it is kept.
  int GetStatus() const { return _status; }

  // What was set, for the record and the checks.
  bool GetDepthOnlyMode() const { return _depthOnly; }
  const QRVMathPoint& GetAxisOrigin() const { return _origin; }
  const QRVMathDirection& GetAxisDirection() const { return _direction; }
  QRVTopLimitType GetStartLimitType() const { return _startType; }
  QRVTopPropagationType GetStartPropagation() const { return _startPropagation; }
  QRVTopLimitType GetEndLimitType() const { return _endType; }
  QRVTopPropagationType GetEndPropagation() const { return _endPropagation; }
  double GetStartOffset() const { return _startOffset; }
  bool GetStartOffsetFlag() const { return _startOffsetFlag; }
  int GetStartCellCount() const { return _startCells.Size(); }
  double GetMaxProjectionDistance() const { return _maxProjection; }
  QRVBody* GetSupportBody() const { return _support; }
  QRVBody* GetProfileBody() const { return _profile; }
  QRVGeometry* GetEndLimitGeometry() const { return _endGeometry; }
  QRVBody* GetEndLimitBody() const { return _endBody; }
  QRVGeometry* GetStartLimitGeometry() const { return _startGeometry; }
  void GetThreadInformation(int& threadIndicator, bool& threadParameter, double& firstLength,
                            double& secondLength, bool& limitFlag, bool& holeLimit, double& holeLimitValue,
                            double& limitLength) const;

  void Dump(QRVKBWOutput& output) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void WriteInput(QRVKBWStream& stream) override;
  // The values of the record after its version. False when a tag names no object of the kind read.
  bool ReadInputs(QRVKBWStream& stream);
  void RequireDefinitionOfInputAndOutputObjects() override;

 protected:
  int RunOperator() override;

 private:
  HRESULT BuildRevolution(int extrusionMode);
  HRESULT ComputeOriginOffset(double& offset);
  HRESULT CheckInputs() const;
  QRVBody* ExtractSkins() const;
  QRVBody* RelimitSkins(QRVBody* skins);
  QRVBody* MergeOnSupport(QRVBody* relimited);
  QRVBody* InvertShells(QRVBody* merged) const;
  void ForgetSupport(QRVKBWJournalList& journal) const;
  QRVBody* NewBody(int freeze = 0) const;

  QRVSoftwareConfiguration* _configuration = nullptr;
  short _level = -1;
  QRVBody_var _support;
  QRVBody_var _profile;
  QRVBody_var _revolution;
  QRVBody* _result = nullptr;
  int _status = 0;
  bool _depthOnly = false;

  int _threadIndicator = 0;
  bool _threadParameter = false;
  double _firstLength = 0;
  double _secondLength = 0;
  bool _limitFlag = false;
  bool _holeLimit = false;
  double _holeLimitValue = 0;
  double _limitLength = 0;

  QRVMathPoint _origin{0, 0, 0};
  QRVMathDirection _direction{1, 0, 0};
  QRVTopLimitType _endType = QrvLimOffsetFromProfile;
  QRVTopPropagationType _endPropagation = QrvPropagSingle;
  QRVGeometry_var _endGeometry;
  QRVBody_var _endBody;
  QRVTopLimitType _startType = QrvLimOffsetFromProfile;
  QRVTopPropagationType _startPropagation = QrvPropagSingle;
  QRVListPtrQRVCell _startCells;
  double _startOffset = 0;
  bool _startOffsetFlag = false;
  QRVGeometry_var _startGeometry;
  double _maxProjection = 0;
  double _depth = 0;

  std::unique_ptr<QRVKBWJournalList> _journal;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
};

// Null when the allocation fails.
QRV_EXPORT QRVSmHole3DOperator* QRVSmCreateHole3DOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                          QRVBody_var& support, QRVBody_var& profile);
extern "C" {
QRV_EXPORT QRVSmHole3DOperator* QRVLoadQRVSmHole3DOperator(QRVKBWStream& stream, void*, short version);
}
