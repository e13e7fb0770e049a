// The part-design side of the sheet-metal patterns: their attributes, their modes, the defaults of
// their parameters.
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPattern.h"
#include "QRVSettings.h"
#include "QRVStartUps.h"

namespace {

constexpr const char* RectPattern = "QRVZLP_RectPattern";
constexpr const char* CircPattern = "QRVZLP_CircPattern";
constexpr const char* UserPattern = "QRVZLP_UserPattern";

// Fills the start-up table for one type: the first list as object references, the second as
// booleans. Both get sp_IN, the quality for which QRVSpecObjectImpl::MarkWritten marks a feature
// changed instead of only ticking the container.
void Declare(const char* type, std::initializer_list<const char*> features,
             std::initializer_list<const char*> booleans) {
  for (const char* name : features) QRVStartUpTable::AddAttribute(type, {name, tk_specobject, sp_IN});
  for (const char* name : booleans) QRVStartUpTable::AddAttribute(type, {name, tk_boolean, sp_IN});
}

// What every pattern repeats, where, and the shape feature of its result; then each type's own
// elements, parameters and senses.
const bool patternAttributes = [] {
  for (const char* type : {RectPattern, CircPattern, UserPattern})
    Declare(type, {"Item", "Site", "Shape"}, {});
  Declare(RectPattern,
          {"Line1", "Line2", "Nb1", "Nb2", "Step1", "Step2", "Nu", "Nv", "i", "j", "AngleXY", "StaggerStep"},
          {"Sens1", "Sens2"});
  Declare(CircPattern,
          {"Direction", "OriginPoint", "RadialNumber", "AngularNumber", "RadialStep", "AngularStep",
           "RadialPosition", "AngularPosition", "i", "j", "AngleXY", "StaggerStep"},
          {"AxialSens", "InstanceRotation", "CompleteCrown"});
  Declare(UserPattern, {"NbCopy", "StepElt"}, {});
  // The mirror repeats its item once, reflected through the plane of its mirroring element.
  Declare("QRVZLP_Mirror", {"Item", "MirroringElement", "Shape"}, {});
  QRVStartUpTable::Declare({.type = "MfShapeFeature"});
  // The value itself is not read; it gives the constant an initialiser, so that the lambda runs
  // once, while the static objects of this file are initialised.
  return true;
}();

class QRVPrtPatternImpl : public virtual QRVIPrtPattern, public virtual QRVIShape {
  QRV_CLASS(QRVPrtPatternImpl, QRVBaseUnknown)
 public:
  // Both modes are kept as given, without a range check, and start at 0.
  void SetCreationMode(int mode) override { _creationMode = mode; }
  int GetCreationMode() override { return _creationMode; }
  void SetKeepSpecifications(int keep) override { _keepSpecifications = keep; }
  int GetKeepSpecifications() override { return _keepSpecifications; }

  // Leaves the value as it was when no setting can be read, so a caller puts its own fallback
  // there first: 5 passed in stays 5 without a stored setting and becomes 8 with a stored 8.
  void GetDefaultValue(const char* qualifiedName, int& value) override {
    int stored = 0;
    if (ReadDefault(qualifiedName, stored)) value = stored;
  }
  // Goes through the same integer read as the other overload: a stored 3 arrives as 3.0.
  void GetDefaultValue(const char* qualifiedName, double& value) override {
    int stored = 0;
    if (ReadDefault(qualifiedName, stored)) value = stored;
  }

 private:
  static bool ReadDefault(const char* qualifiedName, int& value) {
    if (!qualifiedName) return false;
    QRVSysSettingController defaults(QRVShapeDefaultsRepository);
    // One value is asked for, and only a count of exactly one is a success; on any other answer
    // the callers leave their value alone.
    return defaults.ReadAttr(qualifiedName, &value, 1) == 1;
  }

  int _creationMode = 0;
  int _keepSpecifications = 0;
};
QRV_BOA(QRVIPrtPattern, QRVPrtPatternImpl, RectPattern, CircPattern, UserPattern);
QRV_BOA(QRVIShape, QRVPrtPatternImpl, RectPattern, CircPattern, UserPattern);

class QRVCircPattImpl : public virtual QRVICircPatt {
  QRV_CLASS(QRVCircPattImpl, QRVBaseUnknown)
 public:
  void SetAngularSpacingMode(int mode) override { _mode = mode; }
  int GetAngularSpacingMode() override { return _mode; }

 private:
  int _mode = 0;
};
QRV_BOA(QRVICircPatt, QRVCircPattImpl, CircPattern);

}  // namespace
