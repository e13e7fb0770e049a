// The replay record of the transform-shape operator, the declaration of its inputs, and its loader.
//
// Record (version 8), after the base record: the preview flag, the bend map (inline, kind 0 when there
// is none), for a foreign map its two bodies with their flags and its distance, whether a back map
// follows and that map; the map mode (0, 1, or -1 for any other); the neutral length; the bend face, the
// body to transform, the fix and move skin bodies; the fix and move part edges; the fix split, move
// split and disconnect bodies; the fold mode; the fold/unfold mode; the impacted deform faces; the
// values-cells list; the reverse-skin flag. The block of the maps is written in every record, with or
// without a bend map, so that the reader stays in step.
#include "QRVKBWDebug.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmStream.h"

namespace {
constexpr char operatorId[] = "QRVSmFoldUnfoldTransformShapeOperator";
}  // namespace

void QRVSmFoldUnfoldTransformShapeOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_bodyToTransform, Consumed);
  AddInputObject(_fixSkinBody, Referred);
  for (QRVBody* body : {_moveSkinBody, _fixSplitBody, _moveSplitBody, _disconnectBody})
    if (body) AddInputObject(body, Referred);
  if (_transformation) {
    QRVMapTopTools::AddToOperator(*this, _transformation);
    if (const QRVIMapForeign_var foreign(_transformation);
        _transformation->IsKindOf(QRVMapForeignType) && foreign) {
      if (QRVBody* source = foreign->GetContainerOfSuportingCell()) AddInputObject(source, Referred);
      if (QRVBody* target = foreign->GetTargetOfPoseSur()) AddInputObject(target, Referred);
    }
    if (_backTransformation) QRVMapTopTools::AddToOperator(*this, _backTransformation);
  }
  QRVSmCXFoldUnfoldBaseOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmFoldUnfoldTransformShapeOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCXFoldUnfoldBaseOperator::WriteInputValues(stream);
  StreamPreviewMode(stream);
  QRVMapTopTools::Stream(stream, _transformation);
  if (_transformation && _transformation->IsKindOf(QRVMapForeignType)) {
    const QRVIMapForeign_var foreign(_transformation);
    int sourceFlag = 0, targetFlag = 0;
    QRVBody* source = foreign ? foreign->GetContainerOfSuportingCell(&sourceFlag) : nullptr;
    QRVBody* target = foreign ? foreign->GetTargetOfPoseSur(&targetFlag) : nullptr;
    StreamGeometry(stream, source);
    stream.WriteBoolean(sourceFlag != 0);
    StreamGeometry(stream, target);
    stream.WriteBoolean(targetFlag != 0);
    stream.WriteDouble(foreign ? foreign->GetMaxDistance() : 0.0);
  }
  stream.WriteBoolean(_backTransformation != nullptr);
  if (_backTransformation) QRVMapTopTools::Stream(stream, _backTransformation);
  stream.WriteShort(_mapMode == FoldToUnfoldMode ? 0 : _mapMode == UnfoldToFoldMode ? 1 : -1);
  stream.WriteDouble(_neutralLength);
  StreamGeometry(stream, _bendFace);
  StreamGeometry(stream, _bodyToTransform);
  StreamGeometry(stream, _fixSkinBody);
  StreamGeometry(stream, _moveSkinBody);
  StreamEdges(stream, _fixPartEdges);
  StreamEdges(stream, _movePartEdges);
  StreamGeometry(stream, _fixSplitBody);
  StreamGeometry(stream, _moveSplitBody);
  StreamGeometry(stream, _disconnectBody);
  QRVSmFoldUnfoldFace::StreamFoldMode(stream, _foldMode);
  QRVSmFoldUnfoldFace::StreamFoldModeType(stream, static_cast<std::uint16_t>(_foldUnfoldMode));
  Stream(stream, _impactedDeformFaces);
  const QRVSmStream sheetStream(0, nullptr);
  sheetStream.StreamValuesCellsList(stream, _valuesCells);
  stream.WriteBoolean(_reverseSkin != 0);
}

void QRVSmFoldUnfoldTransformShapeOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCXFoldUnfoldBaseOperator::ReadInputValues(stream, version);
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return;
  UnStreamPreviewMode(stream);
  const QRVIMapFactory_var maps = CreateMapFactory();
  _readTransformation = QRVMapTopTools::Unstream(stream, maps.Get());
  _transformation = _readTransformation.Get();
  if (_transformation && _transformation->IsKindOf(QRVMapForeignType)) {
    const QRVIMapForeign_var foreign(_transformation);
    QRVBody* source = UnStreamObject<QRVBody>(stream);
    unsigned char sourceFlag = 0, targetFlag = 0;
    stream.ReadBoolean(sourceFlag);
    QRVBody* target = UnStreamObject<QRVBody>(stream);
    stream.ReadBoolean(targetFlag);
    double distance = 0.0;
    stream.ReadDouble(distance);
    if (foreign) {
      if (source) foreign->SetContainerOfSuportingCell(source, sourceFlag);
      if (target) foreign->SetTargetOfPoseSur(target, targetFlag);
      foreign->SetMaxDistance(distance);
    }
  }
  unsigned char withBack = 0;
  stream.ReadBoolean(withBack);
  if (withBack) {
    _readBackTransformation = QRVMapTopTools::Unstream(stream, maps.Get());
    _backTransformation = _readBackTransformation.Get();
  }
  std::int16_t mapMode = 0;
  stream.ReadShort(mapMode);
  if (mapMode == 0 || mapMode == 1) _mapMode = mapMode;
  stream.ReadDouble(_neutralLength);
  _bendFace = UnStreamObject<QRVFace>(stream);
  QRVKBWDebug::PutColor(_bendFace, 10, 0, 0);
  const struct {
    QRVBody*& body;
    const char* name;
    int red, green, blue;
  } firstBodies[] = {{_bodyToTransform, "BodyToTransform", 0, 10, 10},
                     {_fixSkinBody, "FixSkinBody", 0, 0, 10},
                     {_moveSkinBody, "MoveSkinBody", 10, 10, 0}};
  for (const auto& entry : firstBodies) {
    entry.body = UnStreamObject<QRVBody>(stream);
    SetBodyName(entry.body, entry.name);
    QRVKBWDebug::PutColor(entry.body, entry.red, entry.green, entry.blue);
  }
  UnStreamEdges(stream, _fixPartEdges);
  UnStreamEdges(stream, _movePartEdges);
  const struct {
    QRVBody*& body;
    const char* name;
    int red, green, blue;
  } lastBodies[] = {{_fixSplitBody, "FixSplitBody", 10, 10, 10},
                    {_moveSplitBody, "MoveSplitBody", 10, 10, 5},
                    {_disconnectBody, "DisconnectBody", 10, 10, 5}};
  for (const auto& entry : lastBodies) {
    entry.body = UnStreamObject<QRVBody>(stream);
    SetBodyName(entry.body, entry.name);
    QRVKBWDebug::PutColor(entry.body, entry.red, entry.green, entry.blue);
  }
  _foldMode = QRVSmFoldUnfoldFace::UnStreamFoldMode(stream);
  _foldUnfoldMode = static_cast<short>(QRVSmFoldUnfoldFace::UnStreamFoldModeType(stream));
  UnStream(stream, _impactedDeformFaces);
  ColorCells(_impactedDeformFaces, 10, 10, 0);
  const QRVSmStream sheetStream(version, factory);
  QRVListPtrQRVSmValuesCells items;
  sheetStream.UnStreamValuesCellsList(stream, items);
  for (QRVSmValuesCells* item : _ownedValuesCells) delete item;
  _ownedValuesCells = items;
  _valuesCells = items;
  stream.ReadBoolean(_reverseSkin);
}

QRVSmFoldUnfoldTransformShapeOperator* QRVLoadQRVSmFoldUnfoldTransformShapeOperator(QRVKBWStream& stream,
                                                                                    void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmFoldUnfoldTransformShapeOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmFoldUnfoldTransformShapeOperator(factory, topData);
      });
}
