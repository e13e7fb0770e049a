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
  // The count includes the object itself and stops there, so later siblings do not matter. Three
  // siblings called Hole become Hole, Hole.2 and Hole.3; the rank is worked out at each call and
  // shifts when an earlier namesake goes.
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
  // A null interface name lets all children through. They are appended to what the list already
  // holds.
  for (const QRVSpecRef& child : publisher->Children())
    if (!interfaceName || QRVAnswers(child.Get(), interfaceName))
      children.Append(QRVBaseUnknown_var(child.Get()));
}

// Visits a child before what lies below it. The first result other than S_OK ends the whole walk
// and is handed up through the levels to the caller.
HRESULT QRVIParmPublisher::VisitChildren(QRVIParmVisitor* visitor, int recursive) {
  if (!visitor) return E_FAIL;
  QRVListValQRVBaseUnknown_var children;
  GetDirectChildren(nullptr, children);
  for (const QRVBaseUnknown_var& child : children) {
    if (const HRESULT visited = visitor->Visit(child.Get()); visited != S_OK) return visited;
    if (!recursive) continue;
    const QRVIParmPublisher_var publisher(child.Get());
    // A child that answers with this very publisher would send the recursion round without end.
    if (!publisher || publisher.Get() == this) continue;
    if (const HRESULT below = publisher->VisitChildren(visitor, recursive); below != S_OK) return below;
  }
  return S_OK;
}

// --- the links of a feature

HRESULT QRVCkeBasicAdapter::GetNameOfURL(const QRVUnicodeString& url, QRVUnicodeString& name) {
  name = QRVUnicodeString();
  // Both lists count from 1, with 0 for not found, and run in parallel: the name of a URL has the
  // same position as the URL, so they must grow and shrink together.
  const int position = _urls.Locate(url);
  if (!position) return E_FAIL;
  name = _urlNames[position];
  return S_OK;
}

HRESULT QRVCkeBasicAdapter::GetURL(const QRVUnicodeString& name, QRVUnicodeString& url) {
  url = QRVUnicodeString();
  // URLs are unique in their list but names are not, so of several links with one name a single
  // one is found.
  const int position = _urlNames.Locate(name);
  if (!position) return E_FAIL;
  url = _urls[position];
  return S_OK;
}

void QRVCkeBasicAdapter::AddURL(const QRVUnicodeString& url) {
  if (_urls.Locate(url)) return;
  _urls.Append(url);
  // A link added without a name goes by its URL; one that is already there keeps its name.
  _urlNames.Append(url);
}

void QRVCkeBasicAdapter::SetURL(const QRVUnicodeString& url, const QRVUnicodeString& name) {
  if (const int position = _urls.Locate(url); position) {
    _urlNames[position] = name;
    return;
  }
  _urls.Append(url);
  _urlNames.Append(name);
}

HRESULT QRVCkeBasicAdapter::RemoveURL(const QRVUnicodeString& url) { return RemoveURL(_urls.Locate(url)); }

HRESULT QRVCkeBasicAdapter::RemoveURL(int position) {
  // This also turns the 0 of a failed Locate() into E_FAIL for the two overloads that search
  // first.
  if (position < 1 || position > _urls.Size()) return E_FAIL;
  _urls.RemovePosition(position);
  _urlNames.RemovePosition(position);
  return S_OK;
}

HRESULT QRVCkeBasicAdapter::RemoveURLByName(const QRVUnicodeString& name) {
  return RemoveURL(_urlNames.Locate(name));
}

QRV_BOA(QRVIParmPublisher, QRVMfOtherParmPublisherExt, "MechanicalPart", "ZLP_NewRoot");

QRVUnicodeString QRVCkeRelativeName(QRVBaseUnknown* parameter) {
  QRVSpecObjectImpl* object = QRVSpecOf(parameter);
  if (!object) return {};
  QRVFeatureContainer* container = object->Container();
  QRVSpecObjectImpl* part = container ? container->Part() : nullptr;
  std::string path;
  // Climbs from the parameter and puts each father in front, stopping short of the part. Depth
  // below Hole below Body gives `Body\Hole\Depth`. Without a part the climb goes on to the topmost
  // father.
  for (QRVSpecObjectImpl* step = object; step && step != part; step = step->Father())
    path = path.empty() ? Component(step) : Component(step) + "\\" + path;
  return QRVUnicodeString("`" + path + "`");
}
