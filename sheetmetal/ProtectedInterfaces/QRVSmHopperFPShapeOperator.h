// The flat shape of a hopper made from a surface: the folded shape is offset to its neutral fibre, the
// unfolding cells that the folded build stored on it are found again there, and the neutral-fibre shell
// is unfolded onto its target plane. The caller also gets the face maps of the unfold, the number of
// edges the unfold found it had to open, and whether the unfold had to be made on the folded shape
// itself (a neutral fibre that is not ruled while the hopper does not accept such surfaces).
//
//   std::unique_ptr<QRVSmHopperFPShapeOperator> op(CreateHopperFPShapeOperator(factory, &topData, folded));
//   op->SetNeutralFiber(false);
//   op->SetOffsetForNFBody(0.8);
//   op->SetSurfacicHopperType(0);
//   op->Run();                       // throws the hopper's flat-shape error on failure
//   QRVBody* flat = op->GetResult();
//   op->GetTransformations(maps);    // the caller then owns them
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathPlane.h"
#include "QRVMathVector.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWOutput;
class QRVKBWStream;
class QRVSmSaveNKBW;

// Keys of the catalogue "QRVBendoraInputError".
// A classic hopper whose free-form unfold had to open edges of its own.
inline constexpr char QRVSmHopperFPTearKey[] = "QRVBendoraInputError_ERR_Hopper_FP_0605";
// Any other flat shape that cannot be made.
inline constexpr char QRVSmHopperFPFailureKey[] = "QRVBendoraInputError_ERR_Hopper_FP_0603";
// An error that the flat shape passes on unchanged, and that the view build reports as its own.
inline constexpr unsigned int QRVSmHopperFPPassedErrorId = 110;

class QRV_EXPORT QRVSmHopperFPShapeOperator : public QRVZLPVirtualTopOperator {
 public:
  // Surfacic hopper types.
  enum { Classic = 0, Connected = 1, FixedEdges = 2 };
  // From this release level on, an offset below the factory's resolution makes no thickness operation.
  static constexpr short NegligibleOffsetLevel = 263;
  static constexpr short RecordVersion = 1;

  // Without top data the operator has no configuration.
  QRVSmHopperFPShapeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* foldedShape);
  ~QRVSmHopperFPShapeOperator() override;

  void SetNeutralFiber(bool isNeutralFiber) { _isNeutralFiber = isNeutralFiber; }
  void SetOffsetForNFBody(double offset) { _offset = offset; }
  void SetIsR18AttributeValuated(bool valuated) { _isR18Attribute = valuated; }
  void SetSurfacicHopperType(int type) { _surfacicHopperType = type; }
  void SetFixedSideArrowDirection(const QRVMathDirection& direction, bool tearWireIsReferenceWire);
  HRESULT SetTargetLocation(const QRVMathPlane& plane);
  // The cells are appended without duplicates, the maps appended as they come.
  HRESULT SetCellsImages(QRVListPtrQRVCell cells, const QRVListPtrQRVIMapTransformation& maps);

  // Hands the unfold's face maps over: appended to the caller's list, which then owns them; a second
  // call adds nothing.
  void GetTransformations(QRVListPtrQRVIMapTransformation& maps);
  HRESULT IsChangeKFactorTo_0(bool& changed) const;
  unsigned int GetNbCandidatesToTear() const { return _nbCandidatesToTear; }

  // What the last run found.
  bool IsFreeFormUnfoldMode() const { return _freeFormUnfoldMode; }
  bool IsFoldedShapeNotRuled() const { return _foldedShapeNotRuled; }
  bool IsNeutralFiberNotRuled() const { return _neutralFiberNotRuled; }
  QRVBody* GetFoldedShapeBody() const { return _foldedShape.Get(); }
  QRVBody* GetNeutralFiberBody() const { return _neutralFiber.Get(); }
  double GetOffset() const { return _offset; }
  bool IsNeutralFiber() const { return _isNeutralFiber; }
  bool IsR18AttributeValuated() const { return _isR18Attribute; }
  bool IsTearWireIdenticalToReferenceWire() const { return _isTWIdenticalToRW; }
  const QRVMathDirection& GetFixedSideArrowDirection() const { return _fixedSideArrowDirection; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  void ReadInput(QRVKBWStream& stream);
  // The configuration and journal of a replayed operator's top data, which the operator then keeps: they
  // die with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _recordJournal = std::move(journal);
  }
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReportAttributes() override {}
  int IsValidUseCase() override { return 1; }

 protected:
  int RunOperator() override;
  HRESULT ComputeNeutralFiberBody();
  HRESULT UnfoldNeutralFiberBody();
  // Whether the shell unfold cannot lay the body flat exactly; false for a null body or a failed test.
  bool IsNotRuledSurfaceBody(QRVBody* body) const;

 private:
  HRESULT ComputeOffsetBody();
  void ReleaseResultTransformations();

  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration;
  short _level;
  short _levelR20;
  QRVBody_var _foldedShape;
  QRVBody_var _neutralFiber;
  double _offset = 0;
  QRVMathDirection _fixedSideArrowDirection{1, 0, 0};
  bool _isNeutralFiber = false;
  bool _changeKFactorTo0 = false;
  bool _freeFormUnfoldMode = false;
  bool _isR18Attribute = false;
  bool _foldedShapeNotRuled = false;
  bool _neutralFiberNotRuled = false;
  bool _isTWIdenticalToRW = false;
  QRVBody* _invariantVertexBody = nullptr;
  QRVBody* _referenceEdgeBody = nullptr;
  QRVBody* _fixedEdgesBody = nullptr;
  QRVListPtrQRVBody _tearBodies;
  QRVListPtrQRVCell _cells;
  QRVListPtrQRVCell _neutralFiberCells;
  QRVListPtrQRVIMapTransformation _givenTransformations;
  QRVMathPlane _targetPlane;
  int _surfacicHopperType = Classic;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
  std::unique_ptr<QRVKBWJournalList> _neutralFiberJournal;
  QRVListPtrQRVIMapTransformation _resultTransformations;
  unsigned int _nbCandidatesToTear = 0;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

// Null when the operator cannot be allocated.
QRV_EXPORT QRVSmHopperFPShapeOperator* CreateHopperFPShapeOperator(QRVGeoFactory* factory,
                                                                   QRVTopData* topData, QRVBody* foldedShape);
// The replay factory and loader: an operator on a copy of the top data, without body; the loader gives
// null for a record of another version.
extern "C" QRV_EXPORT QRVSmHopperFPShapeOperator* QRVCreateQRVSmHopperFPShapeOperator(QRVGeoFactory* factory,
                                                                                      QRVTopData* topData);
extern "C" QRV_EXPORT QRVSmHopperFPShapeOperator* QRVLoadQRVSmHopperFPShapeOperator(QRVKBWStream& stream,
                                                                                    void* unused,
                                                                                    short version);
