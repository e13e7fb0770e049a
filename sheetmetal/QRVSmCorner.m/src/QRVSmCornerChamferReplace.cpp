// Replacing one edge of a rounded corner or corner chamfer: the old edge leaves the list and the new one,
// made a feature, joins it at the end, so that the other edges keep their order.
#include "QRVDictionary.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVZLPReplace.h"

class QRVSmCornerChamferReplace : public QRVZLPReplace {
  QRV_CLASS(QRVSmCornerChamferReplace, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    if (!newElement) return E_INVALIDARG;
    if (!(role == CornerChamferKeys::Edges)) return QRVZLPReplace::Replace(role, newElement, oldElement);
    const QRVISpecObject_var edge = FeaturizeElement(newElement.Get());
    if (!edge) return E_FAIL;
    const QRVISpecObject_var old(oldElement.Get());
    if (const QRVISmCorner_var corner(GetImpl()); corner) {
      if (old) corner->RemoveEdge(old);
      corner->AddEdge(edge);
      return S_OK;
    }
    if (const QRVISmChamfer_var chamfer(GetImpl()); chamfer) {
      if (old) chamfer->RemoveEdge(old);
      chamfer->AddEdge(edge);
      return S_OK;
    }
    return E_FAIL;
  }
};
QRV_BOA(QRVIReplace, QRVSmCornerChamferReplace, "QRVSmCornerChamfer");
