// The internal dual operator's life: construction, inputs for replay, the replay record, its loader and
// the dumps. The run is in QRVSmCXFoldUnfoldDualOperatorRun.cpp.
#include "QRVSmCXFoldUnfoldDualOperator.h"

#include <new>

#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmMessage.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVSmStream.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

QRVSmCXFoldUnfoldDualOperator::QRVSmCXFoldUnfoldDualOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                             const double& thickness,
                                                             QRVBody* masterVolumeBody)
    : QRVSmCXFoldUnfoldBaseOperator(factory, topData, thickness, masterVolumeBody) {
  SetOperatorId(OperatorId);
}

QRVSmCXFoldUnfoldDualOperator::~QRVSmCXFoldUnfoldDualOperator() {
  _dualVolumeBody = _masterShapeBody = nullptr;
  _manager = nullptr;
  delete _ownedManager;
  _ownedManager = nullptr;
}

void QRVSmCXFoldUnfoldDualOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_dualVolumeBody) AddInputObject(_dualVolumeBody, Consumed);
  if (_masterShapeBody) {
    AddInputObject(_masterShapeBody, Referred);
    AddInputTransformations(_masterShapeBody);
    // The folded reference faces that the removed faces name, when they are not the master volume's.
    QRVBody* master = GetMasterVolumeBody();
    const QRVListPtrQRVCell masterFaces = master ? master->GetAllCells(2) : QRVListPtrQRVCell{};
    for (QRVCell* face : _masterShapeBody->GetAllCells(2)) {
      QRVZLPFoldUnfoldRemoveData* data = QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(face);
      if (!data) continue;
      QRVFace* reference = data->GetFoldedRefFace();
      if (reference && !masterFaces.Contains(reference)) AddInputObject(reference, Referred);
      delete data;
    }
  }
  QRVSmCXFoldUnfoldBaseOperator::RequireDefinitionOfInputAndOutputObjects();
}

// After the base's values: the dual volume body, the master shape body, the simplify mode and the table.
void QRVSmCXFoldUnfoldDualOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCXFoldUnfoldBaseOperator::WriteInputValues(stream);
  const QRVSmStream sm(GetStreamVersion());
  sm.StreamKBWObject(stream, _dualVolumeBody);
  sm.StreamKBWObject(stream, _masterShapeBody);
  sm.StreamSimplifyMode(stream, _simplifyMode);
  sm.StreamSameLabelCellsManager(stream, _manager);
}

void QRVSmCXFoldUnfoldDualOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCXFoldUnfoldBaseOperator::ReadInputValues(stream, version);
  const QRVSmStream sm(version, GetFactory());
  _dualVolumeBody = UnStreamObject<QRVBody>(stream);
  _masterShapeBody = UnStreamObject<QRVBody>(stream);
  _simplifyMode = sm.UnStreamSimplifyMode(stream);
  QRVSmSameLabelCellsManager* read = sm.UnStreamSameLabelCellsManager(stream);
  delete _ownedManager;
  _ownedManager = read;
  _manager = read;
}

void QRVSmCXFoldUnfoldDualOperator::Dump(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::Dump(output);
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_dualVolumeBody, "Dual Volume Body");
  message.AddKBWObject(_masterShapeBody, "Master Shape Body");
  message.AddSimplifyMode(_simplifyMode, "TBT Simplify Mode");
  message.AddSameLabelCellsManager(_manager, "Same Label Cells Manager");
  output << message.GetMessage() << std::endl;
}

void QRVSmCXFoldUnfoldDualOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::DumpOutput(output);
}

QRVSmCXFoldUnfoldDualOperator* QRVLoadQRVSmCXFoldUnfoldDualOperator(QRVKBWStream& stream, void*,
                                                                    short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCXFoldUnfoldDualOperator>(
      stream, version, QRVSmCXFoldUnfoldDualOperator::OperatorId,
      [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new (std::nothrow) QRVSmCXFoldUnfoldDualOperator(factory, topData, 0.0, nullptr);
      });
}
