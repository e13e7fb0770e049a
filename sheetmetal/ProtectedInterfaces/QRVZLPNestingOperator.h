// The nesting operator: copies of a part body laid out on a rectangular stock sheet.
//
// It checks its inputs, moves the body into the sheet's local XY plane by its fixed face, asks the host's
// layout engine for placements under the distances, the grain and orientation constraints and a criterion,
// and builds the result as a pattern of the body, one copy per placement, each copy numbered by its column
// and its row on the sheet. In preview mode it runs the three criteria and keeps one body for each.
//
// Calling order: construct, set the inputs, Run (throws the first failure, an input error of catalogue
// "QRVZLPNestingOperatorError"), GetResult, read the counts, the transformations and the preview results,
// delete. The result body and the per-criterion bodies outlive the operator; its intermediate bodies do
// not.
#pragma once

#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVFace.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVString.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWJournalInfo;
class QRVKBWOutput;
class QRVKBWStream;

class QRV_EXPORT QRVZLPNestingOperator : public QRVZLPVirtualTopOperator {
 public:
  // 2: the grain directions constrain the orientation; any other value: no constraint.
  enum QRVZLPNestingOrientationCstType : int { NoOrientationCst = 1, GrainDirectionCst = 2 };
  // 0: automatic (the best of the engine's three criteria); 1, 2, 3: the engine's criteria; 4: its own
  // default.
  enum QRVZLPNestingCriterion : int {
    Automatic = 0,
    Criterion1 = 1,
    Criterion2 = 2,
    Criterion3 = 3,
    EngineDefault = 4
  };

  static constexpr int _NumberOfCriteria = 3;
  // The version of the operator's own input record.
  static constexpr short RecordVersion = 3;

  QRVZLPNestingOperator(QRVGeoFactory* factory, const QRVTopData& topData);
  ~QRVZLPNestingOperator() override;

  void WriteTopOutput(QRVKBWStream& stream) override;
  void ReadTopOutput(QRVKBWStream& stream) override;
  void Dump(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

  virtual void SetBody(const QRVBody* body);
  virtual void SetBodyGrainDirection(const QRVMathDirection& direction);
  virtual void SetBodyFixedCell(const QRVCell* cell);
  virtual void SetOrientationCstType(QRVZLPNestingOrientationCstType type);
  virtual void SetUpsideDown(unsigned char allowed);
  virtual void SetSheetAxisSystem(const QRVMathAxis& axis);
  virtual void SetSheetDimensions(double x, double y);
  virtual void SetThickness(double thickness);
  virtual void SetSheetGrainDirection(const QRVMathDirection& direction);
  virtual void SetMinDistanceBetweenParts(double distance);
  virtual void SetMinDistanceFromBoundaries(double xMargin, double yMargin);
  virtual void SetNumberOfPartsInsidePattern(int count);
  // The point is copied only when the flag is set.
  virtual void SetPointToComputeJournalInfos(unsigned char flag, const QRVMathPoint& point);
  // Values from 5 on, read as unsigned, leave the criterion unchanged.
  virtual void SetCriterion(QRVZLPNestingCriterion criterion);
  virtual void SetPreviewCriteria(unsigned char preview);
  virtual HRESULT GetNumberOfNestingParts(int& count);
  // Empties the four lists, then gives one transformation and one kind, first and second number per copy.
  virtual HRESULT GetTransformations(std::vector<QRVMathTransformation>& transformations,
                                     std::vector<int>& kinds, std::vector<int>& firstNumbers,
                                     std::vector<int>& secondNumbers);
  // Empties the four lists, then gives for each of the three criterion slots its criterion, its body
  // (null when none was built), its count and its return code.
  virtual HRESULT GetPreviewCriteriaResults(std::vector<int>& criteria, std::vector<QRVBody*>& bodies,
                                            std::vector<int>& counts, std::vector<HRESULT>& codes);
  virtual bool IsATypeOf(const QRVString& type) const;
  // Reads fields 2 to 16 of the input record of the given record version into the members; refuses a
  // tag that names something other than a body or a cell.
  virtual void ReadInput(QRVKBWStream& stream, const QRVListPtrQRVGeometry& consumed,
                         const QRVListPtrQRVGeometry& referred, short loaderVersion, short recordVersion);

  // A replayed operator keeps the configuration and the journal its record was read with.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _recordJournal = std::move(journal);
  }

  // Inputs and state, for the build tool and for inspection.
  QRVBody* GetBody() const { return _body; }
  QRVCell* GetFixedCell() const { return _fixedCell; }
  const QRVMathDirection& GetBodyGrainDirection() const { return _BodyGrainDirection; }
  const QRVMathDirection& GetSheetGrainDirection() const { return _SheetGrainDirection; }
  int GetOrientationCstType() const { return _OrientationCstType; }
  int GetCriterion() const { return _Criterion; }
  bool GetUpsideDown() const { return _upsideDown != 0; }
  const QRVMathAxis& GetSheetAxisSystem() const { return _SheetMathAxis; }
  double GetXDimension() const { return _XDimension; }
  double GetYDimension() const { return _YDimension; }
  double GetThickness() const { return _Thickness; }
  double GetMinDistanceBetweenParts() const { return _MinDistanceBetweenParts; }
  double GetMinDistanceFromBoundaries() const { return _MinDistanceFromBoundaries; }
  double GetMinDistanceFromBoundariesY() const { return _MinDistanceFromBoundariesY; }
  int GetNumberOfPartsInsidePattern() const { return _NumberOfPartsInsidePattern; }
  int GetSelectedCriterionIndex() const { return _selectedCriterion; }
  // The body moved into the sheet's local XY plane, once run.
  QRVBody* GetBodyInXYPlane() const { return _hBodyInXYPlane; }

 protected:
  int RunOperator() override;

  void Init();
  void Clean();
  void CleanTopOutput();
  HRESULT RunNesting();
  HRESULT CheckInputs();
  HRESULT TransformInXYPlane();
  HRESULT ComputeNesting();
  HRESULT ComputeResultBody();
  HRESULT ComputeJournalInfos();
  // Column numbers on x (row numbers on y) of the images of the reference point by the final
  // transformations, from 1 by increasing coordinate, values within the resolution counted once.
  HRESULT ComputeNumInfos(std::vector<int>& columns, std::vector<int>& rows);
  // The same for the points given: on y when the axis is 2, on x otherwise; the list is emptied first.
  HRESULT ComputeNumInfos(const std::vector<QRVMathPoint>& points, int axis, std::vector<int>& numbers);
  void AddGarbageBody(QRVBody* body, const QRVString& name);
  void AddGarbageBody(const QRVListPtrQRVBody& bodies, const QRVString& name);
  static void AddNameToBody(QRVBody* body, const QRVString& name);

  // The list records of the replay stream.
  void WriteInputCellsList(QRVKBWStream& stream, const QRVListPtrQRVCell& cells);
  void ReadInputCellsList(QRVKBWStream& stream, QRVListPtrQRVCell& cells);
  void WriteInputLongsList(QRVKBWStream& stream, const std::vector<int>& values);
  void ReadInputLongsList(QRVKBWStream& stream, std::vector<int>& values);
  void WriteInputJournalInfosList(QRVKBWStream& stream, const std::vector<int>& kinds,
                                  const std::vector<int>& firstNumbers,
                                  const std::vector<int>& secondNumbers);
  void ReadInputJournalInfosList(QRVKBWStream& stream, std::vector<int>& kinds,
                                 std::vector<int>& firstNumbers, std::vector<int>& secondNumbers);
  void WriteInputMathTransfosList(QRVKBWStream& stream,
                                  const std::vector<QRVMathTransformation>& transformations);
  void ReadInputMathTransfosList(QRVKBWStream& stream, std::vector<QRVMathTransformation>& transformations);
  void WriteInputCKBWObject(QRVKBWStream& stream, const QRVGeometry* object);
  // A zero tag, a tag not found or no factory give null.
  QRVGeometry* ReadInputCKBWObject(QRVKBWStream& stream);
  void DumpCKBWObject(QRVKBWOutput& output, const QRVGeometry* object);
  void DumpEdges(QRVKBWOutput& output, const QRVString& name, const QRVListPtrQRVCell& edges,
                 const std::vector<int>& orientations, const QRVListPtrQRVCell& supports,
                 const QRVListPtrQRVCell* initBodyCells = nullptr);

 private:
  QRVBody* _body = nullptr;
  QRVCell* _fixedCell = nullptr;
  QRVMathDirection _BodyGrainDirection{1, 0, 0};
  int _OrientationCstType = 1;
  unsigned char _upsideDown = 0;
  int _Criterion = 0;
  QRVMathAxis _SheetMathAxis;
  double _XDimension = 0, _YDimension = 0;
  double _Thickness = 0;
  QRVMathDirection _SheetGrainDirection{1, 0, 0};
  double _MinDistanceBetweenParts = 0;
  double _MinDistanceFromBoundaries = 0, _MinDistanceFromBoundariesY = 0;
  int _NumberOfPartsInsidePattern = 0;
  int _numberOfNestingParts = 0;
  QRVFace* _fixedFace = nullptr;
  QRVMathPoint _facePoint{0, 0, 0};
  QRVMathDirection _faceNormal{0, 0, 1};
  QRVMathDirection _faceDirection{0, 1, 0};
  QRVMathTransformation _transfoInXYPlane;
  QRVMathTransformation _transfoToSheet;
  QRVBody* _hBodyInXYPlane = nullptr;
  unsigned char _journalPointFlag = 0;
  QRVMathPoint _journalPoint{0, 0, 0};
  std::vector<QRVKBWJournalInfo*> _journalInfos;
  unsigned char _journalInfosOwnedByPattern = 0;
  std::vector<int> _infoKinds, _infoFirstNumbers, _infoSecondNumbers;
  std::vector<QRVMathTransformation> _finalTransformations;
  unsigned char _previewCriteria = 0;
  int _numberOfCriteriaRun = 1;
  int _selectedCriterion = 0;
  std::vector<QRVMathTransformation> _criterionPlacements[_NumberOfCriteria];
  int _criterionValues[_NumberOfCriteria] = {0, 0, 0};
  int _criterionCounts[_NumberOfCriteria] = {0, 0, 0};
  HRESULT _criterionCodes[_NumberOfCriteria] = {E_FAIL, E_FAIL, E_FAIL};
  QRVBody* _criterionBodies[_NumberOfCriteria] = {nullptr, nullptr, nullptr};
  QRVListPtrQRVBody _garbageBodies;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

extern "C" {
// Null for a record whose version is not 1, 2 or 3.
QRV_EXPORT QRVZLPNestingOperator* QRVLoadQRVZLPNestingOperator(QRVKBWStream& stream, void*, short version);
}
