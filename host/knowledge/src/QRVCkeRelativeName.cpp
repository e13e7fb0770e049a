// The names by which formulas refer to parameters: the path of fathers below the part, enclosed in
// back-quotes so that no name is a substring of another.
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVICkeRelation.h"

namespace {

// The feature's name among its siblings; a name that an earlier sibling has too gets its rank.
std::string Component(QRVSpecObjectImpl* object) {
  const std::string name = object->GetDisplayName();
  QRVSpecObjectImpl* father = object->Father();
  if (!father) return name;
  int rank = 0;
  for (const QRVSpecRef& sibling : father->Children()) {
    if (sibling->GetDisplayName() == name) ++rank;
    if (sibling.Get() == object) break;
  }
  return rank > 1 ? name + "." + std::to_string(rank) : name;
}

}  // namespace

void QRVCkeBasicAdapter::GetDirectChildren(const char* interfaceName,
                                           QRVListValQRVBaseUnknown_var& children) {
  QRVSpecObjectImpl* publisher = QRVSpecOf(this);
  if (!publisher) return;
  for (const QRVSpecRef& child : publisher->Children())
    if (!interfaceName || QRVAnswers(child.Get(), interfaceName))
      children.Append(QRVBaseUnknown_var(child.Get()));
}

QRV_BOA(QRVIParmPublisher, QRVMfOtherParmPublisherExt, "MechanicalPart", "ZLP_NewRoot");

QRVUnicodeString QRVCkeRelativeName(QRVBaseUnknown* parameter) {
  QRVSpecObjectImpl* object = QRVSpecOf(parameter);
  if (!object) return {};
  QRVFeatureContainer* container = object->Container();
  QRVSpecObjectImpl* part = container ? container->Part() : nullptr;
  std::string path;
  for (QRVSpecObjectImpl* step = object; step && step != part; step = step->Father())
    path = path.empty() ? Component(step) : Component(step) + "\\" + path;
  return QRVUnicodeString("`" + path + "`");
}
