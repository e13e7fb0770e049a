// The flat bend: straight axis lines drawn on the sheet, each one bend with its own radius, angle,
// K factor, orientation and axis type, and a fixed point that marks the part of the sheet that keeps its
// place. All its state lives in the feature's attributes and in the knowledge parameters aggregated
// under each bend line.
//
// Lists count from 1. Positional readers (GetAxisList, GetLinesFeaturized) append one entry per position,
// an empty one where the position holds none, without emptying the caller's list; content readers
// (GetAxisTypeList, GetRadiusList, GetAngleList) replace the list's content by the non-empty elements.
// The Add operations append, and given an empty reference empty the whole list. Every operation returns
// S_OK or E_FAIL (E_FAIL, or false, without a feature) unless said.
#pragma once

#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathPlane.h"
#include "QRVMathVector.h"

class QRVError;
class QRVMfErrUpdate;

class QRV_EXPORT QRVISmFlatBend : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFlatBend, QRVBaseUnknown)
 public:
  // 1: the part's sheet thickness, 0 when it cannot be read.
  virtual HRESULT GetThickness(double& thickness) = 0;
  // 2: the side of the sheet recorded for the axes, -1 when none is.
  virtual HRESULT GetTopBottomInformation(int& side) = 0;
  // 3: the axis elements, positionally.
  virtual HRESULT GetAxisList(QRVListValQRVISpecObject_var& axes) = 0;
  // 4: the bend lines: the featurized lines, or the 2D lines of axis sketches that carry the parameters.
  virtual HRESULT GetAxisLines(QRVListValQRVISpecObject_var& lines) = 0;
  // 5: the bend lines and their parameters, appended; fails unless lines, radii, angles, K factors and
  // orientations are all present.
  virtual HRESULT GetLinesAndParameters(QRVListValQRVISpecObject_var& lines,
                                        QRVListValQRVISpecObject_var& radii,
                                        QRVListValQRVISpecObject_var& angles,
                                        QRVListValQRVISpecObject_var& kFactors,
                                        QRVListValQRVISpecObject_var& orientations,
                                        QRVListValQRVISpecObject_var& axisTypes) = 0;
  // 6: radius in millimetres, angle in degrees; an output whose parameter is missing keeps its value.
  virtual HRESULT GetLineValues(const QRVISpecObject_var& line, double& radius, double& angle,
                                double& kFactor, int& orientation, int& axisType) = 0;
  // 7
  virtual HRESULT GetLineRadiusParm(const QRVISpecObject_var& line, QRVISpecObject_var& radius) = 0;
  // 8: the point of the fixed point's vertex.
  virtual HRESULT GetFixedPointCoordinates(QRVMathPoint& point) = 0;
  // 9: empty when none; always S_OK.
  virtual HRESULT GetFixedPoint(QRVISpecObject_var& point) = 0;
  // 10
  virtual HRESULT SetTopBottomInformation(int& side) = 0;
  // 11 to 13: content readers.
  virtual HRESULT GetAxisTypeList(QRVListValQRVISpecObject_var& axisTypes) = 0;
  virtual HRESULT GetRadiusList(QRVListValQRVISpecObject_var& radii) = 0;
  virtual HRESULT GetAngleList(QRVListValQRVISpecObject_var& angles) = 0;
  // 14 to 22: appenders; the unsupported operations between them return E_FAIL and change nothing.
  virtual HRESULT AddAngle(const QRVISpecObject_var& angle) = 0;
  virtual HRESULT RemoveAngle(const QRVISpecObject_var& angle) = 0;
  virtual HRESULT AddRadius(const QRVISpecObject_var& radius) = 0;
  virtual HRESULT RemoveRadius(const QRVISpecObject_var& radius) = 0;
  virtual HRESULT AddKFactor(const QRVISpecObject_var& kFactor) = 0;
  virtual HRESULT RemoveKFactor(const QRVISpecObject_var& kFactor) = 0;
  virtual HRESULT AddOrientation(const QRVISpecObject_var& orientation) = 0;
  virtual HRESULT RemoveOrientation(const QRVISpecObject_var& orientation) = 0;
  virtual HRESULT AddAxisType(const QRVISpecObject_var& axisType) = 0;
  // 23: adds (position 0) or replaces an axis element and brings the bend lines up to date.
  virtual HRESULT SetAxis(const QRVISpecObject_var& axis, int position) = 0;
  // 24
  virtual HRESULT SetFixedPoint(const QRVISpecObject_var& point) = 0;
  // 25: the unit normal of the sheet face under the first axis, out of the material.
  virtual HRESULT GetSupportNormal(double normal[3]) = 0;
  // 26: names a broken fixed point in the error.
  virtual HRESULT AddSickFixedPoint(QRVMfErrUpdate* error) = 0;
  // 27 to 29: the featurized lines.
  virtual HRESULT SetLineFeaturized(const QRVISpecObject_var& line, int position) = 0;
  virtual HRESULT RemoveLineFeaturized(const QRVISpecObject_var& line) = 0;
  virtual HRESULT GetLinesFeaturized(QRVListValQRVISpecObject_var& lines) = 0;
  // 30: whether a non-construction 2D line of the sketch carries a radius parameter of a bend line.
  virtual HRESULT AreSketchLinesWithParameters(QRVISpecObject_var sketch, bool& withParameters) = 0;
  // 31: featurized lines for the straight edges of the axes, each with its five parameters.
  virtual HRESULT FeaturizeAxisLines(int position) = 0;
  // 32: a fixed point at a corner of the face under the first axis.
  virtual HRESULT CreateDefaultFixedPoint() = 0;
  // 33: the axes and the fixed point lie on the sheet; the error handed out is the caller's.
  virtual HRESULT CheckAxesOnSupport(bool& valid, QRVError*& error, int& faceType) = 0;
  // 34: the first axis element is made of straight edges; the error handed out is the caller's.
  virtual bool AreAxesLines(QRVError*& error) = 0;
  // 35: position 0, or one out of range, detaches the parameters of every line.
  virtual HRESULT RemoveLineParameters(int position) = 0;
  // 36
  virtual HRESULT RemoveAxis(const QRVISpecObject_var& axis, int position) = 0;
  // 37: the element, or with an empty one every axis, lies in the plane of the first axis.
  virtual bool IsInAxisPlane(const QRVISpecObject_var& element) = 0;
  // 38: the plane of the sheet face under the axis.
  virtual bool GetAxisPlane(const QRVISpecObject_var& axis, QRVGeoFactory* factory, QRVMathPlane& plane) = 0;
  // 39 to 44: the value mode, 0 common values, 1 individual values.
  virtual HRESULT SetParmValueTypeParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetParmValueTypeParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetParmValueType(int& mode) = 0;
  virtual HRESULT GetParmValueType(int& mode) = 0;
  virtual HRESULT ApplyCommonValues() = 0;
  virtual HRESULT ApplyIndividualValues() = 0;
};
QRV_HANDLE(QRVISmFlatBend);
