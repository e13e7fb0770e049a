// A rounded corner or corner chamfer pasted on an edge takes that edge: the relimited edge of the paste
// path, made a feature of its own.
#include "QRVDictionary.h"
#include "QRVSelections.h"
#include "QRVSmMechanicalCCPAdapter.h"

namespace {
constexpr const char* RelimitedEdgeType = "MfREDGE";
}  // namespace

class QRVSmCornerChamferCnPImpl : public QRVSmCutAndPastableAdapter {
  QRV_CLASS(QRVSmCornerChamferCnPImpl, QRVSmCutAndPastableAdapter)
 protected:
  QRVISpecObject_var FeaturizeElement(const QRVPathElement* path,
                                      const QRVISpecObject_var& element) override {
    if (!element || !element->IsSubTypeOf(RelimitedEdgeType) || !path) return {};
    QRVPathElement walk(*path);
    walk.InitToLeafElement();
    void* found = nullptr;
    if (FAILED(walk.SearchObject(QRVIREdge::ClassId(), &found)) || !found) return {};
    QRVBaseUnknown_var edge;
    edge.Adopt(static_cast<QRVIREdge*>(found));
    const QRVIFeaturize_var featurize(edge.Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }
};
QRV_BOA(QRVIPrtShapeCnP, QRVSmCornerChamferCnPImpl, "QRVSmCornerChamfer");
