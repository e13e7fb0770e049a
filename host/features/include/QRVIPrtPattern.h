// Part-design patterns: a pattern repeats its item at the instances that its parameters place. The
// attributes of a pattern are those of its type: "Item", "Site" and "Shape", then the counts, steps,
// positions and directions of a rectangular, circular or user pattern.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIPrtPattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtPattern, QRVBaseUnknown)
 public:
  // The mode that the command which made the pattern passes on: how its instances were asked for.
  virtual void SetCreationMode(int mode) = 0;
  virtual int GetCreationMode() = 0;
  // Whether each instance keeps the specifications of the item (1) or only its result (0).
  virtual void SetKeepSpecifications(int keep) = 0;
  virtual int GetKeepSpecifications() = 0;
};
QRV_HANDLE(QRVIPrtPattern);

// The part-design side of a shape feature: the values its new parameters start from.
class QRV_EXPORT QRVIShape : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShape, QRVBaseUnknown)
 public:
  // The name is qualified by the prefix of the feature type ("RectPattern_Nb1"). A value that the user
  // set no default for is left as it is.
  virtual void GetDefaultValue(const char* qualifiedName, int& value) = 0;
  virtual void GetDefaultValue(const char* qualifiedName, double& value) = 0;
};
QRV_HANDLE(QRVIShape);

class QRV_EXPORT QRVICircPatt : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICircPatt, QRVBaseUnknown)
 public:
  // Whether the instances of a complete crown are spread by the angular step (0) or over the crown (1).
  virtual void SetAngularSpacingMode(int mode) = 0;
  virtual int GetAngularSpacingMode() = 0;
};
QRV_HANDLE(QRVICircPatt);

// The defaults of shape features are the settings of this repository, one integer each: counts as
// they are, lengths in millimetres and angles in degrees.
inline constexpr const char* QRVShapeDefaultsRepository = "PartDesignShapeDefaults";
