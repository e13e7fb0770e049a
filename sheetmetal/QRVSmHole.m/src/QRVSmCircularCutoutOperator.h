// The closed circular profile of a sheet-metal hole: for every vertex of the centre body, a circle of the
// radius about the centre's image on the support, laid down on the sheet. The journal makes each edge of
// a circle a creation from the cells of its centre, so that naming follows the hole's edges.
//
// Make it with QRVSmCreateCircularCutoutOperator, set the preview mode, run it, read its result (all the
// circles) and its two answers, delete it. Run throws "QRVSmHoleError_ERR_0003" when a centre's circle
// cannot be made; the circles of the centres before it stay in the result.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWOutput;
class QRVSmSaveNKBW;

class QRV_EXPORT QRVSmCircularCutoutOperator : public QRVZLPVirtualTopOperator {
 public:
  QRVSmCircularCutoutOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* centre, QRVBody* support,
                              QRVBody* extract, double radius);
  ~QRVSmCircularCutoutOperator() override;

  void SetPreviewMode(unsigned char preview) { _preview = preview; }
  unsigned char GetProjectionKO() const { return _projectionFailed; }
  // From level 148: the profiles as they were before their disassembly, and whether one was parted.
  void GetBodyBeforeDisassemble(QRVBody_var& body, unsigned char& disassembled) const;

  // A skin for a preview: the whole first surface of the skin's faces, which replaces the skin, and the
  // centre projected on it, which replaces the centre. E_FAIL for an empty skin or one without faces;
  // success when the projection gives a body or cannot be made.
  HRESULT BuildProfileForPreview(QRVBody_var& skin, QRVBody_var& centre) const;

  void Dump(QRVKBWOutput& output) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void WriteInput(QRVKBWStream& stream) override;
  // The three tags and the radius, in the order of the record.
  void ReadInput(QRVKBWStream& stream);
  void RequireDefinitionOfInputAndOutputObjects() override;

 protected:
  int RunOperator() override;

 private:
  HRESULT BuildVertexProfile(QRVVertex& vertex);
  void SavingCellsForShapeJournal(QRVVertex& vertex);
  HRESULT ComputeShapeJournal(QRVBody& vertexBody, QRVBody& profile) const;
  HRESULT NewBuildProfile(QRVBody& vertexBody, QRVBody*& profile, QRVBody*& beforeDisassembly);
  HRESULT BuildProfile(QRVBody& vertexBody, QRVBody*& profile);
  HRESULT CentreOnSupport(QRVBody& vertexBody, QRVTopData& local, QRVBody*& projected) const;
  HRESULT CircleWire(const QRVMathPlane& plane, QRVTopData& local, QRVBody*& wire) const;
  HRESULT GetMathPlaneForProjectedCenter(QRVVertex* vertex, const QRVMathPoint* point,
                                         QRVMathPlane& plane) const;
  HRESULT GetProfileProjectionBody(QRVBody* wire, QRVBody*& laid, QRVTopData* topData) const;
  HRESULT GetPoseSurBody(QRVBody* wire, QRVBody* target, QRVBody*& laid, QRVTopData* topData) const;
  HRESULT GetClosestProjectionOld(QRVBody* wire, QRVBody* target, QRVBody*& projected,
                                  QRVTopData* topData) const;
  void IsItNecessaryToDisassemble(QRVBody*& profile) const;
  QRVBody* NewBody() const;

  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration;
  QRVBody_var _hExtractBody;
  QRVBody_var _hSupportBody;
  QRVBody_var _hCentreBody;
  double _radius;
  short _level;
  unsigned char _projectionFailed = 0;
  unsigned char _preview = 0;
  QRVCell* _firstOrigin = nullptr;
  QRVCell* _secondOrigin = nullptr;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
  QRVBody_var _bodyBeforeDisassembly;
  unsigned char _disassembled = 0;
};

// Null when the allocation fails.
QRV_EXPORT QRVSmCircularCutoutOperator* QRVSmCreateCircularCutoutOperator(QRVGeoFactory* factory,
                                                                          QRVTopData& topData,
                                                                          QRVBody* centre, QRVBody* support,
                                                                          QRVBody* extract, double radius);
extern "C" {
// Without bodies and of radius 0.
QRV_EXPORT QRVSmCircularCutoutOperator* QRVCreateQRVSmCircularCutoutOperator(QRVGeoFactory* factory,
                                                                             QRVTopData* topData);
QRV_EXPORT QRVSmCircularCutoutOperator* QRVLoadQRVSmCircularCutoutOperator(QRVKBWStream& stream, void*,
                                                                           short version);
}
