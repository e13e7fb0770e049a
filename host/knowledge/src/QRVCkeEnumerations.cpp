// Enumerated types: start-ups whose values count from 1.
#include <map>

#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVStartUps.h"

namespace {

// A function-local static, made at first use, so that a declaration run while another source file
// is being initialised already finds the map.
std::map<std::string, std::vector<std::string>, std::less<>>& Enumerations() {
  static std::map<std::string, std::vector<std::string>, std::less<>> enumerations;
  return enumerations;
}

class QRVCkeEnumereImpl : public virtual QRVIEnumere {
  QRV_CLASS(QRVCkeEnumereImpl, QRVBaseUnknown)
 public:
  int GetValueCount() override { return static_cast<int>(Values().size()); }
  QRVUnicodeString GetValueName(int position) override {
    const auto& values = Values();
    // Positions count from 1: with {"KFactor", "Table"}, position 2 reads values[1], "Table". A
    // position of 0 or past the end gives an empty name.
    return position >= 1 && position <= static_cast<int>(values.size())
               ? QRVUnicodeString(values[position - 1])
               : QRVUnicodeString();
  }
  int FindValue(const char* name) override {
    const auto& values = Values();
    // A null name skips the loop and gives 0, which is never a valid position and so means "not
    // found".
    for (std::size_t i = 0; name && i < values.size(); ++i)
      if (values[i] == name) return static_cast<int>(i) + 1;
    return 0;
  }

 private:
  // Climbs from the object's late type through its parents, so a type derived from a declared
  // enumeration takes the values of its nearest declared ancestor.
  const std::vector<std::string>& Values() {
    static const std::vector<std::string> none;
    for (const QRVMetaClass* type = GetImpl()->GetLateType(); type; type = type->Parent())
      if (const auto found = Enumerations().find(type->Name()); found != Enumerations().end())
        return found->second;
    return none;
  }
};

QRV_BOA(QRVIEnumere, QRVCkeEnumereImpl, "QRVCkeEnumeration");

const bool declared = [] {
  QRVDeclareEnumeration("QRVZLPMappingEnumTypeValue", {"Curve", "Point", "Folded", "Unfolded", "Both"});
  QRVDeclareEnumeration("QRVSmMultiCornerReliefEnumProfileType", {"UserProfile", "Round", "Square"});
  QRVDeclareEnumeration("FlatBend_ParmValueTypeEnum", {"KFactor", "Table"});
  QRVDeclareEnumeration("QRVSmHole3DNoDeformationValue",
                        {"QRVSmHole3DWithDeformation", "QRVSmHole3DWithoutDeformation"});
  return true;
}();

}  // namespace

void QRVDeclareEnumeration(const char* type, std::vector<const char*> values) {
  // The parent is the type that QRVCkeEnumereImpl is registered for above; without it the new type
  // would have no link to that implementation.
  QRVStartUpTable::Declare({.type = type, .parent = "QRVCkeEnumeration"});
  auto& stored = Enumerations()[type];
  // The texts are copied, and declaring the same type again replaces its list instead of extending
  // it.
  stored.assign(values.begin(), values.end());
}
