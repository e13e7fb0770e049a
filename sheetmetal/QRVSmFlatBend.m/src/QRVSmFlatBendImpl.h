// The implementation of the flat bend's interface, a BOA extension of "QRVSm_FlatBend" with no data of
// its own: everything lives in the feature's attributes and in the parameters under its bend lines.
#pragma once

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFlatBend.h"

namespace FlatBendKeys {
// Attribute keys have an underscore after FlatBend where the parameter texts further down have
// none. FlatBend_RadiusList therefore does not contain FlatBendRadius, and a search by contained
// text cannot take the list's key for a radius parameter.
inline constexpr const char* AxisList = "FlatBend_AxisList";
inline constexpr const char* LinesFeaturized = "FlatBend_LinesFeaturized";
inline constexpr const char* RadiusList = "FlatBend_RadiusList";
inline constexpr const char* KFactorList = "FlatBend_KFactorList";
inline constexpr const char* AngleList = "FlatBend_AngleList";
inline constexpr const char* OrientationList = "FlatBend_OrientationList";
inline constexpr const char* AxisTypeList = "FlatBend_AxisTypeList";
inline constexpr const char* TopBottom = "FlatBend_TopBottomInformation";
inline constexpr const char* FixedPoint = "FlatBend_FixedPoint";
inline constexpr const char* ParmValueType = "FlatBend_ParmValueType";
}  // namespace FlatBendKeys

// The five parameters of a bend line, recognised by the first of these texts that their name contains.
namespace FlatBendParm {
inline constexpr const char* Radius = "FlatBendRadius";
inline constexpr const char* KFactor = "FlatBendKFactor";
inline constexpr const char* Angle = "FlatBendAngle";
inline constexpr const char* Orientation = "FlatBendOrientation";
inline constexpr const char* AxisType = "FlatBendAxisType";
// Same text as FlatBendKeys::ParmValueType and also the beginning of ValueTypeEnum, so a test for
// contained text finds it in both names. Code that must tell the two apart has to try the longer
// one first.
inline constexpr const char* ValueType = "FlatBend_ParmValueType";
inline constexpr const char* ValueTypeEnum = "FlatBend_ParmValueTypeEnum";
enum class Kind { None, Radius, KFactor, Angle, Orientation, AxisType };
Kind Classify(const QRVUnicodeString& name);
QRVListValQRVISpecObject_var ParametersUnder(const QRVISpecObject_var& line);
}  // namespace FlatBendParm

// With no fields of its own, an instance has nothing to keep in step with the feature: each getter
// starts again from the attributes. Axes and featurized lines are set and removed with a position,
// while parameters are appended to one list per kind.
class QRVSmFlatBendImpl : public virtual QRVISmFlatBend {
  QRV_CLASS(QRVSmFlatBendImpl, QRVBaseUnknown)
 public:
  HRESULT GetThickness(double& thickness) override;
  HRESULT GetTopBottomInformation(int& side) override;
  // Axes and featurized lines go through ReadPositional, the parameter lists below through
  // ReadContent. The first two are also the lists written with an explicit position, by SetAxis
  // and SetLineFeaturized, so keep the reader that matches how a list is written.
  HRESULT GetAxisList(QRVListValQRVISpecObject_var& axes) override {
    return ReadPositional(FlatBendKeys::AxisList, axes);
  }
  // QRVSmFlatBendTools scans this list to get from a numeric tag back to the line that carries it,
  // both to fetch a bend's values and to test whether two axes are collinear.
  HRESULT GetAxisLines(QRVListValQRVISpecObject_var& lines) override;
  HRESULT GetLinesAndParameters(QRVListValQRVISpecObject_var& lines, QRVListValQRVISpecObject_var& radii,
                                QRVListValQRVISpecObject_var& angles, QRVListValQRVISpecObject_var& kFactors,
                                QRVListValQRVISpecObject_var& orientations,
                                QRVListValQRVISpecObject_var& axisTypes) override;
  // The angle is in degrees: the tools copy it into their angle list and multiply it by pi / 180
  // before use, so 90 becomes pi / 2. They compare the orientation with 1 and -1, and the axis
  // type with 3.
  HRESULT GetLineValues(const QRVISpecObject_var& line, double& radius, double& angle, double& kFactor,
                        int& orientation, int& axisType) override;
  HRESULT GetLineRadiusParm(const QRVISpecObject_var& line, QRVISpecObject_var& radius) override;
  HRESULT GetFixedPointCoordinates(QRVMathPoint& point) override;
  HRESULT GetFixedPoint(QRVISpecObject_var& point) override;
  // Takes a non-const reference although it sets a value, so a caller needs a variable and cannot
  // pass a literal. SetParmValueType has the same form.
  HRESULT SetTopBottomInformation(int& side) override;
  HRESULT GetAxisTypeList(QRVListValQRVISpecObject_var& list) override {
    return ReadContent(FlatBendKeys::AxisTypeList, list);
  }
  HRESULT GetRadiusList(QRVListValQRVISpecObject_var& list) override {
    return ReadContent(FlatBendKeys::RadiusList, list);
  }
  HRESULT GetAngleList(QRVListValQRVISpecObject_var& list) override {
    return ReadContent(FlatBendKeys::AngleList, list);
  }
  // K factors and orientations are appended in the same way as angles, but have no list getter of
  // their own in this class; GetLinesAndParameters hands them out along with the other lists.
  HRESULT AddAngle(const QRVISpecObject_var& angle) override {
    return Append(FlatBendKeys::AngleList, angle);
  }
  // Refuses whatever it is given, as do the radius, K factor and orientation removals, so E_FAIL
  // here says nothing about whether the parameter was in the list. RemoveLineParameters is the
  // call that takes a position instead.
  HRESULT RemoveAngle(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT AddRadius(const QRVISpecObject_var& radius) override {
    return Append(FlatBendKeys::RadiusList, radius);
  }
  HRESULT RemoveRadius(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT AddKFactor(const QRVISpecObject_var& kFactor) override {
    return Append(FlatBendKeys::KFactorList, kFactor);
  }
  HRESULT RemoveKFactor(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT AddOrientation(const QRVISpecObject_var& orientation) override {
    return Append(FlatBendKeys::OrientationList, orientation);
  }
  HRESULT RemoveOrientation(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT AddAxisType(const QRVISpecObject_var& axisType) override {
    return Append(FlatBendKeys::AxisTypeList, axisType);
  }
  HRESULT SetAxis(const QRVISpecObject_var& axis, int position) override;
  HRESULT SetFixedPoint(const QRVISpecObject_var& point) override;
  // An array parameter is a plain pointer in C++, so the 3 is not checked: the caller must supply
  // room for three doubles.
  HRESULT GetSupportNormal(double normal[3]) override;
  HRESULT AddSickFixedPoint(QRVMfErrUpdate* error) override;
  HRESULT SetLineFeaturized(const QRVISpecObject_var& line, int position) override;
  HRESULT RemoveLineFeaturized(const QRVISpecObject_var& line) override;
  HRESULT GetLinesFeaturized(QRVListValQRVISpecObject_var& lines) override {
    return ReadPositional(FlatBendKeys::LinesFeaturized, lines);
  }
  HRESULT AreSketchLinesWithParameters(QRVISpecObject_var sketch, bool& withParameters) override;
  HRESULT FeaturizeAxisLines(int position) override;
  HRESULT CreateDefaultFixedPoint() override;
  HRESULT CheckAxesOnSupport(bool& valid, QRVError*& error, int& faceType) override;
  bool AreAxesLines(QRVError*& error) override;
  HRESULT RemoveLineParameters(int position) override;
  HRESULT RemoveAxis(const QRVISpecObject_var& axis, int position) override;
  bool IsInAxisPlane(const QRVISpecObject_var& element) override;
  bool GetAxisPlane(const QRVISpecObject_var& axis, QRVGeoFactory* factory, QRVMathPlane& plane) override;
  HRESULT SetParmValueTypeParm(const QRVISpecObject_var& parameter) override;
  HRESULT GetParmValueTypeParm(QRVISpecObject_var& parameter) override;
  HRESULT SetParmValueType(int& mode) override;
  HRESULT GetParmValueType(int& mode) override;
  HRESULT ApplyCommonValues() override;
  HRESULT ApplyIndividualValues() override;

  // The five parameters of the line, or of every bend line when it is empty.
  HRESULT CreateLineParameters(const QRVISpecObject_var& line);

 private:
  QRVISpecObject_var Feature() const;
  QRVISpecAttrAccess_var Access() const;
  QRVINewDescendants_var Children() const;
  QRVISpecAttrKey_var Key(const char* name) const;
  // Both readers, Append and ListSize take the attribute's name as plain text, so a misspelt key
  // still compiles. Pass the FlatBendKeys constants rather than literals.
  HRESULT ReadPositional(const char* name, QRVListValQRVISpecObject_var& list) const;
  HRESULT ReadContent(const char* name, QRVListValQRVISpecObject_var& list) const;
  HRESULT Append(const char* name, const QRVISpecObject_var& element) const;
  int ListSize(const char* name) const;

  QRVListValQRVISpecObject_var SketchLines(const QRVISpecObject_var& sketch) const;
  bool IsSketchLineLayout(const QRVListValQRVISpecObject_var& axes);
  bool IsLineEdge(QRVCell* cell) const;
  QRVListPtrQRVCell LineEdgesOf(const QRVISpecObject_var& axis) const;
  HRESULT FeaturizeLineEdges(const QRVListValQRVISpecObject_var& axes, int position);

  // The body of the feature's input result in its creation view; null without one.
  QRVBody_var SupportBody() const;
  QRVGeoFactory* GeoFactory() const;
  // The support faces on which the body lies, each once; E_FAIL when the projection raised an error.
  HRESULT ProjectOnSupport(QRVBody* body, QRVBody* support, bool& hasResult, int& domains,
                           QRVListPtrQRVCell& faces) const;
};
