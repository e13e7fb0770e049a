/*
 * Carries out what a foreign map does beyond its data: it keeps the two bodies with their flags,
 * shows them to visitors and copies itself. Both kinds of copy clone the data through a manager
 * first and then wrap the clone in a new map by CopyWith, so a map and its copy don't share one
 * data object unless the data's clone is itself.
 */
#include "QRVMapForeign.h"

#include "QRVMapManager.h"

QRVMapForeign::QRVMapForeign(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration,
                             QRVMapForeignData& data)
    : QRVMapTransformationImpl(factory, configuration), _data(&data) {
  GetGeometricObject()->PutAttribute(&data);
}

void QRVMapForeign::SetContainerOfSuportingCell(QRVBody* source, int flag) {
  _source = source;
  _sourceFlag = flag;
}

QRVBody* QRVMapForeign::GetContainerOfSuportingCell(int* flag) const {
  // The flag is written even when the body is null, so test the body before using the flag.
  if (flag) *flag = _sourceFlag;
  return _source;
}

void QRVMapForeign::SetTargetOfPoseSur(QRVBody* target, int flag) {
  _target = target;
  _targetFlag = flag;
}

QRVBody* QRVMapForeign::GetTargetOfPoseSur(int* flag) const {
  if (flag) *flag = _targetFlag;
  return _target;
}

void QRVMapForeign::VisitBodies(const QRVGeometry::Visitor& visit) const {
  if (_source) visit(_source);
  if (_target) visit(_target);
}

QRVHandle<QRVMapTransformationImpl> QRVMapForeign::CopyWith(QRVMapForeignData* data) const {
  // Without cloned data there is no copy, because a map reads its type name through its data.
  if (!data) return nullptr;
  auto copy = QRVMake<QRVMapForeign>(Factory(), Configuration(), *data);
  CopyCommonInto(*copy);
  copy->_distance = _distance;
  // The copy points to the same bodies as its source; none is duplicated here.
  copy->_source = _source, copy->_sourceFlag = _sourceFlag;
  copy->_target = _target, copy->_targetFlag = _targetFlag;
  return copy;
}

// The data copies itself; a manager that moves nothing stands in for the call's arguments.
QRVHandle<QRVMapTransformationImpl> QRVMapForeign::Copy() const {
  QRVMapManager still(&Factory(), nullptr);
  still.SetOptions(QRVMapManager::NoMotion);
  return CopyWith(_data->Clone(still));
}

QRVHandle<QRVMapTransformationImpl> QRVMapForeign::CopyMoved(QRVMapManager& manager) const {
  auto copy = CopyWith(_data->CloneAndMove3D(manager));
  // The data has already been moved by the manager; this moves the rest of the map, unless
  // NoMotion is set.
  if (copy && !(manager.GetOptions() & QRVMapManager::NoMotion))
    copy->Move(manager.GetMathTransformation(), QRVSidesOfOptions(manager.GetOptions()));
  return copy;
}

bool QRVMapForeign::HasSameValues(const QRVMapTransformationImpl& other) const {
  // Precondition: other is a QRVMapForeign, as the cast isn't checked. Bodies, flags and distance
  // play no part here.
  return _data->IsEqual(static_cast<const QRVMapForeign&>(other)._data);
}
