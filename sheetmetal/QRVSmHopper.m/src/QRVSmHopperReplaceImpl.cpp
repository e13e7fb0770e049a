// The replacement of a hopper's input. A tear wire or a fixed edge is one entry of a list: the old entry
// leaves the list and the new element, made a feature, joins it at the end, so that the other entries
// keep their order. Every other input is a single reference, replaced by the common road.
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVZLPReplace.h"

namespace {

// How one list-valued input is read and edited through the hopper.
struct ListInput {
  const char* role;
  HRESULT (QRVISmHopper::*get)(QRVListValQRVISpecObject_var&);
  HRESULT (QRVISmHopper::*remove)(int);
  HRESULT (QRVISmHopper::*add)(const QRVISpecObject_var&);
};

const ListInput ListInputs[] = {{HopperKeys::TearWires, &QRVISmHopper::GetTearWires,
                                 &QRVISmHopper::RemoveTearWire, &QRVISmHopper::AddTearWire},
                                {HopperKeys::FixedEdges, &QRVISmHopper::GetFixedEdges,
                                 &QRVISmHopper::RemoveFixedEdge, &QRVISmHopper::AddFixedEdge}};

const ListInput* ListInputOf(const QRVUnicodeString& role) {
  for (const ListInput& input : ListInputs)
    if (role == input.role) return &input;
  return nullptr;
}

}  // namespace

class QRVSmHopperReplaceImpl : public QRVZLPReplace {
  QRV_CLASS(QRVSmHopperReplaceImpl, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    if (!newElement) return E_INVALIDARG;
    const ListInput* list = ListInputOf(role);
    if (!list) return QRVZLPReplace::Replace(role, newElement, oldElement);
    return ReplaceInList(*list, newElement, oldElement);
  }

 private:
  // An old element that the list does not hold is no failure: the new one is only added.
  HRESULT ReplaceInList(const ListInput& list, const QRVBaseUnknown_var& newElement,
                        const QRVBaseUnknown_var& oldElement) {
    const QRVISpecObject_var replacement = FeaturizeElement(newElement.Get());
    if (!replacement) return E_FAIL;
    const QRVISmHopper_var hopper(GetImpl());
    if (!hopper) return E_FAIL;
    QRVListValQRVISpecObject_var entries;
    (hopper.Get()->*list.get)(entries);
    if (const QRVISpecObject_var old(oldElement.Get()); old)
      if (const int position = entries.Locate(old); position > 0) (hopper.Get()->*list.remove)(position);
    (hopper.Get()->*list.add)(replacement);
    return S_OK;
  }
};
QRV_BOA(QRVIReplace, QRVSmHopperReplaceImpl, "QRVSmHopper");
