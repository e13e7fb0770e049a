// The nesting of flat patterns on a stock sheet: typed access to the nesting feature's attributes and
// the record of a standard sheet.
#pragma once

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVIZLPNestingForLightPreview.h"
#include "QRVList.h"
#include "QRVMathAxis.h"
#include "QRVMathVector.h"

// The name alone is enough here because the interface only passes pointers to it; code that looks
// inside a configuration needs the full class.
class QRVSoftwareConfiguration;

// The interface's standard-sheet readers name this list of strings, so it has to be declared
// before them.
QRV_LIST_VAL(QRVUnicodeString);

// A standard stock sheet: its name, the unit of its dimensions, and its X and Y in that unit.
class QRV_EXPORT QRVZLPNestingSheetDimensionsData {
 public:
  // The member initialisers give a default record the unit "mm" and a size of 0 by 0, while the
  // four-argument constructor replaces the unit with whatever it is given, even an empty string.
  QRVZLPNestingSheetDimensionsData() = default;
  QRVZLPNestingSheetDimensionsData(const QRVUnicodeString& name, const QRVUnicodeString& unit, double x,
                                   double y)
      : _name(name), _unit(unit), _x(x), _y(y) {}
  QRVZLPNestingSheetDimensionsData(const QRVZLPNestingSheetDimensionsData&) = default;
  QRVZLPNestingSheetDimensionsData& operator=(const QRVZLPNestingSheetDimensionsData&) = default;
  // Virtual, so a derived record can be deleted through a pointer to this class. With the copy
  // operations and the destructor declared, the class has no implicit move operations: moving a
  // record copies it.
  virtual ~QRVZLPNestingSheetDimensionsData() = default;
  // The reference is to the member itself: it follows a later SetName and must not outlive the
  // record.
  const QRVUnicodeString& GetName() const { return _name; }
  const QRVUnicodeString& GetUnitName() const { return _unit; }
  double GetX() const { return _x; }
  double GetY() const { return _y; }
  void SetName(const QRVUnicodeString& name) { _name = name; }
  // Changes the label only and converts nothing. A record of 1000 by 2000 in "mm" that is given
  // the unit "m" then reads as 1000 m by 2000 m, so a real change of unit also needs
  // SetDimensions.
  void SetUnitName(const QRVUnicodeString& unit) { _unit = unit; }
  void SetDimensions(double x, double y) {
    _x = x;
    _y = y;
  }

 private:
  QRVUnicodeString _name;
  QRVUnicodeString _unit{"mm"};
  double _x = 0;
  double _y = 0;
};
QRV_LIST_PTR(QRVZLPNestingSheetDimensionsData);

// Results come back through reference parameters and the return value is a status, so a caller
// tests the status before using an output. Where an attribute also has a getter ending in Parm,
// that one hands over the parameter object instead of its value.
class QRV_EXPORT QRVIZLPNesting : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNesting, QRVBaseUnknown)
 public:
  // The values are explicit and the base type is int, so a criterion can be carried in an integer
  // list; renumbering them would change the meaning of integers already taken from them.
  enum QRVZLPNestingCriterion : int {
    AutomaticCriterion = 0,
    Criterion1 = 1,
    Criterion2 = 2,
    Criterion3 = 3,
    Criterion4 = 4
  };
  // Numbered from 1, as is the orientation type below, so a zeroed variable matches none of the
  // named values; for the criterion, 0 is the automatic one.
  enum QRVZLPNestingDimensionType : int { UserDimensions = 1, StandardDimensions = 2 };
  enum QRVZLPNestingOrientationCstType : int { NoOrientationCst = 1, GrainDirectionCst = 2 };

  virtual HRESULT SetOrientationCstType(QRVZLPNestingOrientationCstType type) = 0;
  virtual HRESULT GetOrientationCstType(QRVZLPNestingOrientationCstType& type) = 0;
  virtual HRESULT GetOrientationCstTypeParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetUpsideDown(unsigned char upsideDown) = 0;
  // The flag needs an unsigned char variable, since a bool cannot bind to this reference.
  virtual HRESULT GetUpsideDown(unsigned char& upsideDown) = 0;
  virtual HRESULT GetUpsideDownParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetAxisSystem(const QRVISpecObject_var& axisSystem) = 0;
  // Answers the linked feature itself; GetSheetAxisSystem answers the axis to work with, which
  // exists without a link too because it falls back on the default.
  virtual HRESULT GetAxisSystem(QRVISpecObject_var& axisSystem) = 0;
  virtual HRESULT SetDimensionType(QRVZLPNestingDimensionType type) = 0;
  virtual HRESULT GetDimensionType(QRVZLPNestingDimensionType& type) = 0;
  virtual HRESULT GetDimensionTypeParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetDimensions(double x, double y) = 0;
  virtual HRESULT GetDimensions(double& x, double& y) = 0;
  virtual HRESULT GetDimensionsParm(QRVICkeParm_var& x, QRVICkeParm_var& y) = 0;
  // The standard sheets as four parallel lists, from 1, in the standard's order.
  virtual HRESULT ReadDimensionsFromStandard(QRVListValQRVUnicodeString& names,
                                             QRVListValQRVUnicodeString& units, QRVRawColldouble& xValues,
                                             QRVRawColldouble& yValues) = 0;
  // The same, followed by the feature's own sheet, in millimetres, when the standard no longer has it.
  virtual HRESULT ReadDimensionsFromStandardAndFeature(QRVListValQRVUnicodeString& names,
                                                       QRVListValQRVUnicodeString& units,
                                                       QRVRawColldouble& xValues,
                                                       QRVRawColldouble& yValues) = 0;
  virtual HRESULT SetDimensionsStandardName(const QRVUnicodeString& name) = 0;
  virtual HRESULT GetDimensionsStandardName(QRVUnicodeString& name) = 0;
  virtual HRESULT GetDimensionsStandardNameParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetSheetGrainDirection(const QRVISpecObject_var& direction) = 0;
  virtual HRESULT GetSheetGrainDirection(QRVSoftwareConfiguration* configuration,
                                         QRVMathDirection& direction) = 0;
  // Answers the direction as a feature, where the overload above answers a vector for a
  // configuration. An implementation that overrides just one of the two hides the other from calls
  // made through its own type.
  virtual HRESULT GetSheetGrainDirection(QRVISpecObject_var& direction) = 0;
  virtual HRESULT SetMinDistanceBetweenParts(double distance) = 0;
  virtual HRESULT GetMinDistanceBetweenParts(double& distance) = 0;
  virtual HRESULT GetMinDistanceBetweenPartsParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetMinDistanceFromBoundaries(double x, double y) = 0;
  virtual HRESULT GetMinDistanceFromBoundaries(double& x, double& y) = 0;
  virtual HRESULT GetMinDistanceFromBoundariesParm(QRVICkeParm_var& x, QRVICkeParm_var& y) = 0;
  virtual HRESULT SetCreatePattern(unsigned char createPattern) = 0;
  virtual HRESULT GetCreatePattern(unsigned char& createPattern) = 0;
  virtual HRESULT GetCreatePatternParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetNumberOfPartsInsidePattern(int count) = 0;
  virtual HRESULT GetNumberOfPartsInsidePattern(int& count) = 0;
  virtual HRESULT GetNumberOfPartsInsidePatternParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetUnfoldFoldedBody(unsigned char unfold) = 0;
  virtual HRESULT GetUnfoldFoldedBody(unsigned char& unfold) = 0;
  virtual HRESULT GetUnfoldFoldedBodyParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetNumberOfResultingParts(int count) = 0;
  virtual HRESULT GetNumberOfResultingParts(int& count) = 0;
  virtual HRESULT GetNumberOfResultingPartsParm(QRVICkeParm_var& parameter) = 0;
  // Takes a ratio already worked out; ComputeNestingRatio is the one that derives it from areas.
  // For example, 12 copies of 50000 mm2 on a sheet of 1000000 mm2 cover 600000 mm2, a ratio of
  // 0.6.
  virtual HRESULT SetNestingRatio(double ratio) = 0;
  virtual HRESULT GetNestingRatio(double& ratio) = 0;
  virtual HRESULT GetNestingRatioParm(QRVICkeParm_var& parameter) = 0;
  // The sheet in the plane of the part's fixed face in its flat pattern.
  virtual HRESULT ComputeDefaultSheetAxisSystem(QRVSoftwareConfiguration* configuration,
                                                QRVMathAxis& axis) = 0;
  // The linked axis system, else the default one.
  virtual HRESULT GetSheetAxisSystem(QRVSoftwareConfiguration* configuration, QRVMathAxis& axis) = 0;
  // The face is asked for by view because the folded part and its flat pattern each have their
  // own; the default sheet axis system rests on the one in the flat pattern.
  virtual HRESULT GetPartBodyFixedFace(const QRVUnicodeString& viewName, QRVFace_var& face) = 0;
  virtual HRESULT GetPartBodyGrainDirection(const QRVUnicodeString& viewName,
                                            QRVMathDirection& direction) = 0;
  // The area of the copies placed over the area of the sheet.
  virtual HRESULT ComputeNestingRatio(QRVSoftwareConfiguration* configuration, double& ratio) = 0;
  virtual HRESULT SetCriterion(QRVZLPNestingCriterion criterion) = 0;
  virtual HRESULT GetCriterion(QRVZLPNestingCriterion& criterion) = 0;
  // The sheet has its own link back, set through QRVIZLPNestingSheet::SetNesting, so replacing a
  // sheet concerns both ends.
  virtual HRESULT SetNestingSheet(const QRVISpecObject_var& sheet) = 0;
  virtual HRESULT GetNestingSheet(QRVISpecObject_var& sheet) = 0;
};
QRV_HANDLE(QRVIZLPNesting);
