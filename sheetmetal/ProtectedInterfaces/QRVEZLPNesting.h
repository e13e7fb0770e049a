// The nesting feature's own extension. It holds no data: every value lives in an attribute of the
// feature. The part's fixed face, its grain and the standard sheets are hooks that fail or give none
// here; a nesting type derived elsewhere answers them with the part's geometry.
#pragma once

#include "QRVIZLPNesting.h"

// Reads and writes the settings and results of a nesting feature through typed methods. Most
// values have a setter and a getter, and many have a further getter that hands out the parameter
// behind the value. Other methods work out geometry such as the sheet's axis and the nesting
// ratio, for which they take a configuration. The protected part ties change handlers to the
// dimension type and to the pattern choice, and locks or unlocks the parameters concerned. The
// private helpers give the feature and the access to its attributes.
class QRVNotification;
class QRVISpecAttrAccess;

// Keep the class without data members: a value cached here could differ from the feature's
// attribute once something else changes that attribute.
class QRV_EXPORT QRVEZLPNesting : public virtual QRVIZLPNesting {
  QRV_CLASS(QRVEZLPNesting, QRVBaseUnknown)
 public:
  using QRVZLPNestingCallback = void (QRVEZLPNesting::*)(const char*, void*, QRVNotification*, void*, int);

  HRESULT SetOrientationCstType(QRVZLPNestingOrientationCstType type) override;
  HRESULT GetOrientationCstType(QRVZLPNestingOrientationCstType& type) override;
  HRESULT GetOrientationCstTypeParm(QRVICkeParm_var& parameter) override;
  HRESULT SetUpsideDown(unsigned char upsideDown) override;
  HRESULT GetUpsideDown(unsigned char& upsideDown) override;
  HRESULT GetUpsideDownParm(QRVICkeParm_var& parameter) override;
  HRESULT SetAxisSystem(const QRVISpecObject_var& axisSystem) override;
  HRESULT GetAxisSystem(QRVISpecObject_var& axisSystem) override;
  HRESULT SetDimensionType(QRVZLPNestingDimensionType type) override;
  HRESULT GetDimensionType(QRVZLPNestingDimensionType& type) override;
  // Gives the parameter rather than its value, which is the form that AddSubscriptionOnParm and
  // RemoveSubscriptionOnParm take.
  HRESULT GetDimensionTypeParm(QRVICkeParm_var& parameter) override;
  HRESULT SetDimensions(double x, double y) override;
  HRESULT GetDimensions(double& x, double& y) override;
  HRESULT GetDimensionsParm(QRVICkeParm_var& x, QRVICkeParm_var& y) override;
  HRESULT ReadDimensionsFromStandard(QRVListValQRVUnicodeString& names, QRVListValQRVUnicodeString& units,
                                     QRVRawColldouble& xValues, QRVRawColldouble& yValues) override;
  HRESULT ReadDimensionsFromStandardAndFeature(QRVListValQRVUnicodeString& names,
                                               QRVListValQRVUnicodeString& units, QRVRawColldouble& xValues,
                                               QRVRawColldouble& yValues) override;
  HRESULT SetDimensionsStandardName(const QRVUnicodeString& name) override;
  HRESULT GetDimensionsStandardName(QRVUnicodeString& name) override;
  HRESULT GetDimensionsStandardNameParm(QRVICkeParm_var& parameter) override;
  HRESULT SetSheetGrainDirection(const QRVISpecObject_var& direction) override;
  // The two overloads differ in what they give: this one a mathematical direction, the other the
  // feature that stands for it. A derived class that overrides just one hides the other from calls
  // made on the derived type, unless it adds a using declaration.
  HRESULT GetSheetGrainDirection(QRVSoftwareConfiguration* configuration,
                                 QRVMathDirection& direction) override;
  HRESULT GetSheetGrainDirection(QRVISpecObject_var& direction) override;
  HRESULT SetMinDistanceBetweenParts(double distance) override;
  HRESULT GetMinDistanceBetweenParts(double& distance) override;
  HRESULT GetMinDistanceBetweenPartsParm(QRVICkeParm_var& parameter) override;
  HRESULT SetMinDistanceFromBoundaries(double x, double y) override;
  HRESULT GetMinDistanceFromBoundaries(double& x, double& y) override;
  HRESULT GetMinDistanceFromBoundariesParm(QRVICkeParm_var& x, QRVICkeParm_var& y) override;
  HRESULT SetCreatePattern(unsigned char createPattern) override;
  HRESULT GetCreatePattern(unsigned char& createPattern) override;
  HRESULT GetCreatePatternParm(QRVICkeParm_var& parameter) override;
  HRESULT SetNumberOfPartsInsidePattern(int count) override;
  HRESULT GetNumberOfPartsInsidePattern(int& count) override;
  HRESULT GetNumberOfPartsInsidePatternParm(QRVICkeParm_var& parameter) override;
  HRESULT SetUnfoldFoldedBody(unsigned char unfold) override;
  HRESULT GetUnfoldFoldedBody(unsigned char& unfold) override;
  HRESULT GetUnfoldFoldedBodyParm(QRVICkeParm_var& parameter) override;
  HRESULT SetNumberOfResultingParts(int count) override;
  HRESULT GetNumberOfResultingParts(int& count) override;
  HRESULT GetNumberOfResultingPartsParm(QRVICkeParm_var& parameter) override;
  HRESULT SetNestingRatio(double ratio) override;
  HRESULT GetNestingRatio(double& ratio) override;
  HRESULT GetNestingRatioParm(QRVICkeParm_var& parameter) override;
  HRESULT ComputeDefaultSheetAxisSystem(QRVSoftwareConfiguration* configuration, QRVMathAxis& axis) override;
  HRESULT GetSheetAxisSystem(QRVSoftwareConfiguration* configuration, QRVMathAxis& axis) override;
  // Hook: a null face and "QRVZLPNestingError_ERR_0004".
  HRESULT GetPartBodyFixedFace(const QRVUnicodeString& viewName, QRVFace_var& face) override;
  // Hook: (1, 0, 0) and "QRVZLPNestingError_ERR_0003".
  HRESULT GetPartBodyGrainDirection(const QRVUnicodeString& viewName, QRVMathDirection& direction) override;
  // Takes a configuration and gives the ratio through its argument, whereas GetNestingRatio reads
  // the value that SetNestingRatio stores.
  HRESULT ComputeNestingRatio(QRVSoftwareConfiguration* configuration, double& ratio) override;
  HRESULT SetCriterion(QRVZLPNestingCriterion criterion) override;
  HRESULT GetCriterion(QRVZLPNestingCriterion& criterion) override;
  HRESULT SetNestingSheet(const QRVISpecObject_var& sheet) override;
  HRESULT GetNestingSheet(QRVISpecObject_var& sheet) override;

 protected:
  // Hook: the standard sheets, newly allocated records that the caller deletes; none here.
  virtual HRESULT GetDimensionsFromStandard(QRVListPtrQRVZLPNestingSheetDimensionsData& sheets);
  // The handler must have exactly the signature of QRVZLPNestingCallback. Since the OnChange
  // handlers are virtual, a call through a pointer to one of them runs the override of a derived
  // class.
  virtual HRESULT AddSubscriptionOnParm(QRVICkeParm* parameter, QRVZLPNestingCallback method);
  // Takes no handler, so a caller cannot say which one to drop when a parameter has several.
  virtual HRESULT RemoveSubscriptionOnParm(QRVICkeParm* parameter);
  virtual HRESULT AddSubscriptionOnDimensionType();
  virtual HRESULT RemoveSubscriptionOnDimensionType();
  virtual void OnChangeDimensionType(const char*, void*, QRVNotification*, void*, int);
  virtual HRESULT AddSubscriptionOnCreatePattern();
  virtual HRESULT RemoveSubscriptionOnCreatePattern();
  virtual void OnChangeCreatePatternVal(const char*, void*, QRVNotification*, void*, int);
  virtual HRESULT LockDimensionsParm(unsigned char lock);
  virtual HRESULT LockNumberOfPartsInsidePatternParm(unsigned char lock);
  // Not virtual, unlike the methods above it: a derived class can call it, but a version declared
  // there would not replace it in calls made by this class.
  HRESULT ResetDimensionsStandardName();

 private:
  // Private, so a derived nesting type cannot call it and has to reach the settings through the
  // public getters and setters.
  QRVISpecObject_var Feature() const;
  QRVISpecAttrAccess_var Access() const;
};
