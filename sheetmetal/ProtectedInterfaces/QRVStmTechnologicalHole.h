// The drilling processes: a hole (its cut faces, its dimensions, its type and its axis in each view)
// and a thread (its faces, its dimensions, its descriptive strings and its axis in each view). Every
// dimension is a nominal value followed by two tolerance values. Axes select their view by substring:
// a name that contains "3D" is the folded view, else one that contains "Unfolded" the flat view; any
// other name gives E_FAIL and changes nothing. An axis reads back only once it was given, by a setter
// or by a factory.
#pragma once

#include <array>

#include "QRVStmTechnologicalCut.h"

// The axis of one view, known or not yet.
struct QRV_EXPORT QRVStmProcessAxis {
  QRVMathPoint origin;
  QRVMathDirection direction{1, 0, 0};
  bool known = false;
};

// A drilling process's axes in both views, and the view selection they share.
class QRV_EXPORT QRVStmProcessAxes {
 public:
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const;
  HRESULT SetAxisInCreationContext(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                                   const QRVMathDirection& direction);
  void SetBoth(const QRVMathPoint& foldedPoint, const QRVMathDirection& foldedDirection,
               const QRVMathPoint& flatPoint, const QRVMathDirection& flatDirection);
  QRVStmProcessAxis& Folded() { return _folded; }
  QRVStmProcessAxis& Flat() { return _flat; }
  const QRVStmProcessAxis& Folded() const { return _folded; }
  const QRVStmProcessAxis& Flat() const { return _flat; }
  // Carries the known axes through the feature step from `previous` to `current` (the data tools).
  // The axes that the tools hold at the end are kept whatever the answer.
  HRESULT Generate(QRVISpecObject* feature, QRVISpecObject* current, QRVISpecObject* previous,
                   const QRVListPtrQRVCell& foldedFaces, const QRVListPtrQRVCell& flatFaces,
                   int transfoNumber);

 private:
  QRVStmProcessAxis* Select(const QRVUnicodeString& viewName);
  QRVStmProcessAxis _folded;
  QRVStmProcessAxis _flat;
};

using QRVStmDimension = std::array<double, 3>;

// A dimension read as its value and its two tolerances, and written from them.
inline HRESULT QRVStmGetDimension(const QRVStmDimension& d, double& value, double& first, double& second) {
  value = d[0], first = d[1], second = d[2];
  return S_OK;
}
inline HRESULT QRVStmSetDimension(QRVStmDimension& d, double value, double first, double second) {
  d = {value, first, second};
  return S_OK;
}

class QRV_EXPORT QRVStmTechnologicalHole : public QRVStmTechnologicalCut {
  // The hole is a process of its own kind, not a cut, for the object modeler.
  QRV_CLASS(QRVStmTechnologicalHole, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalHole(const QRVISpecObject_var& feature = nullptr);

  HRESULT GetHoleAngle(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_angle, value, first, second);
  }
  HRESULT GetHoleCounterDepth(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_counterDepth, value, first, second);
  }
  HRESULT GetHoleCounterDiameter(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_counterDiameter, value, first, second);
  }
  HRESULT GetHoleDiameter(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_diameter, value, first, second);
  }
  HRESULT GetHoleDepth(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_depth, value, first, second);
  }
  HRESULT GetHoleBottomAngle(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_bottomAngle, value, first, second);
  }
  HRESULT SetHoleAngle(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_angle, value, first, second);
  }
  HRESULT SetHoleCounterDepth(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_counterDepth, value, first, second);
  }
  HRESULT SetHoleCounterDiameter(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_counterDiameter, value, first, second);
  }
  HRESULT SetHoleDiameter(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_diameter, value, first, second);
  }
  HRESULT SetHoleDepth(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_depth, value, first, second);
  }
  HRESULT SetHoleBottomAngle(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_bottomAngle, value, first, second);
  }

  HRESULT GetHoleAnchorType(int& value) const {
    value = _anchorType;
    return S_OK;
  }
  HRESULT GetHoleIsThreaded(int& value) const {
    value = _threaded;
    return S_OK;
  }
  HRESULT GetHoleBottomType(int& value) const {
    value = _bottomType;
    return S_OK;
  }
  HRESULT GetTransfoNumber(int& value) const {
    value = _transfoNumber;
    return S_OK;
  }
  HRESULT SetHoleAnchorType(const int& value) {
    _anchorType = value;
    return S_OK;
  }
  HRESULT SetHoleIsThreaded(const int& value) {
    _threaded = value;
    return S_OK;
  }
  HRESULT SetHoleBottomType(const int& value) {
    _bottomType = value;
    return S_OK;
  }
  HRESULT SetTransfoNumber(int value) {
    _transfoNumber = value;
    return S_OK;
  }
  HRESULT GetHoleType(QRVUnicodeString& type) const {
    type = _holeType;
    return S_OK;
  }
  HRESULT SetHoleType(const QRVUnicodeString& type) {
    _holeType = type;
    return S_OK;
  }
  HRESULT GetCenterPoint(QRVMathPoint& point) const {
    point = _centre;
    return S_OK;
  }

  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const {
    return _axes.GetAxis(viewName, point, direction);
  }
  HRESULT SetAxisInCreationContext(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                                   const QRVMathDirection& direction) {
    return _axes.SetAxisInCreationContext(viewName, point, direction);
  }
  // The former setter; the name follows the same rule.
  void SetAxis(const char* viewName, const QRVMathPoint& point, const QRVMathDirection& direction) {
    _axes.SetAxisInCreationContext(viewName ? viewName : "", point, direction);
  }
  // Both axes from a mirrored body; later updates no longer move them when `mirror` is set.
  HRESULT SetAxisOfHoleForMirrorBody(const QRVMathPoint& foldedPoint, const QRVMathDirection& foldedDirection,
                                     const QRVMathPoint& flatPoint, const QRVMathDirection& flatDirection,
                                     bool mirror);
  bool IsMirrored() const { return _mirror; }

  // Into and out of its attribute, after the cut: E_FAIL for a null attribute or one of another kind.
  // Neither direction carries the mirror flag or the centre point.
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  // The cut's update, then the axes carried into the new feature's results.
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;

 private:
  int _anchorType = 0;
  int _threaded = 0;
  int _bottomType = 0;
  int _transfoNumber = 1;
  QRVStmDimension _angle{}, _counterDepth{}, _counterDiameter{}, _diameter{}, _depth{}, _bottomAngle{};
  QRVUnicodeString _holeType;
  QRVStmProcessAxes _axes;
  QRVMathPoint _centre;
  bool _mirror = false;
};
QRV_HANDLE(QRVStmTechnologicalHole);

class QRV_EXPORT QRVStmTechnologicalThread : public QRVStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalThread, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalThread(const QRVISpecObject_var& feature = nullptr);

  HRESULT GetThreadDiameter(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_diameter, value, first, second);
  }
  HRESULT GetSuppportDiameter(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_supportDiameter, value, first, second);
  }
  HRESULT GetThreadDepth(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_depth, value, first, second);
  }
  HRESULT GetThreadPitch(double& value, double& first, double& second) const {
    return QRVStmGetDimension(_pitch, value, first, second);
  }
  HRESULT SetThreadDiameter(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_diameter, value, first, second);
  }
  HRESULT SetSuppportDiameter(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_supportDiameter, value, first, second);
  }
  HRESULT SetThreadDepth(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_depth, value, first, second);
  }
  HRESULT SetThreadPitch(const double& value, const double& first, const double& second) {
    return QRVStmSetDimension(_pitch, value, first, second);
  }

  HRESULT GetThreadDescription(QRVUnicodeString& s) const {
    s = _description;
    return S_OK;
  }
  HRESULT GetKeyOfThread(QRVUnicodeString& s) const {
    s = _key;
    return S_OK;
  }
  HRESULT GetDisplayInDrafting(QRVUnicodeString& s) const {
    s = _display;
    return S_OK;
  }
  HRESULT GetThreadSide(QRVUnicodeString& s) const {
    s = _side;
    return S_OK;
  }
  HRESULT GetThreadType(QRVUnicodeString& s) const {
    s = _type;
    return S_OK;
  }
  HRESULT SetThreadDescription(const QRVUnicodeString& s) {
    _description = s;
    return S_OK;
  }
  HRESULT SetKeyOfThread(const QRVUnicodeString& s) {
    _key = s;
    return S_OK;
  }
  HRESULT SetDisplayInDrafting(const QRVUnicodeString& s) {
    _display = s;
    return S_OK;
  }
  HRESULT SetThreadSide(const QRVUnicodeString& s) {
    _side = s;
    return S_OK;
  }
  HRESULT SetThreadType(const QRVUnicodeString& s) {
    _type = s;
    return S_OK;
  }
  HRESULT GetCenterPoint(QRVMathPoint& point) const {
    point = _centre;
    return S_OK;
  }

  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const {
    return _axes.GetAxis(viewName, point, direction);
  }
  // The axis before the counterbore move that `GetAxis` includes.
  HRESULT GetAxisBeforeCounterbore(const QRVUnicodeString& viewName, QRVMathPoint& point,
                                   QRVMathDirection& direction) const {
    return _unmoved.GetAxis(viewName, point, direction);
  }
  // The axis as the thread's feature gives it, before any counterbore move.
  HRESULT SetAxisInCreationContext(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                                   const QRVMathDirection& direction) {
    const HRESULT rc = _unmoved.SetAxisInCreationContext(viewName, point, direction);
    if (SUCCEEDED(rc)) _axes.SetAxisInCreationContext(viewName, point, direction);
    return rc;
  }
  HRESULT SetAxisOfThreadForMirrorBody(const QRVMathPoint& foldedPoint,
                                       const QRVMathDirection& foldedDirection, const QRVMathPoint& flatPoint,
                                       const QRVMathDirection& flatDirection, bool mirror);
  bool IsMirrored() const { return _mirror; }
  void SetTransfoInstance(int instance) { _transfoInstance = instance; }
  void GetTransfoInstance(int& instance) const { instance = _transfoInstance; }
  // The thread lies in a counterbored hole anchored at its extremity: every final update moves its
  // axis origins by the counterbore depth.
  void HoleIsCBTypeAndExtPt() { _counterbore = true; }
  void IsThreadedHoleTypeCBExtPt(bool& flag) const {
    if (_counterbore) flag = true;
  }

  // Into and out of its attribute, after the base process: E_FAIL for a null attribute or one of another
  // kind. Neither direction carries the mirror flag or the centre point, nor the transfo instance.
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;

 private:
  // The published axes, and those before the counterbore move: every update moves from the latter,
  // so the origins are moved once however often the thread is brought up to date.
  void PublishAxes();

  QRVStmDimension _diameter{}, _supportDiameter{}, _depth{}, _pitch{};
  bool _counterbore = false;
  QRVUnicodeString _description, _key, _display, _side, _type;
  QRVStmProcessAxes _axes;
  QRVStmProcessAxes _unmoved;
  QRVMathPoint _centre;
  bool _mirror = false;
  int _transfoInstance = 1;
};
QRV_HANDLE(QRVStmTechnologicalThread);
