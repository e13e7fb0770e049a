// The processes of a sheet-metal solid: not computed, but restored from the technological attributes
// that the cells of its folded result carry, kind after kind.
#include <algorithm>
#include <array>
#include <iterator>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmAttributeClass.h"
#include "QRVStmHydroFormingProcess.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVStmTechnologicalCurvedFlange.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVStmTechnologicalCutAttr.h"
#include "QRVStmTechnologicalFreeForm.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVStmTechnologicalStamp.h"
#include "QRVStmTechnologicalStampAttr.h"

namespace {

using QRVProcessMaker = QRVStmTechnologicalProcess* (*)(const QRVISpecObject_var& feature);

template <class Process>
QRVStmTechnologicalProcess* Make(const QRVISpecObject_var& feature) {
  return new Process(feature);
}

// The kinds in the order in which they are restored: hole, thread, bend, curved flange, stamp, cut-out,
// chamfer, hydroforming, free form, the first five in one table and the others in a second. A kind
// whose attribute is not registered is skipped.
struct Kind {
  const char* attribute;
  QRVProcessMaker make;
};
constexpr Kind kinds[] = {
    {"QRVStmTechnologicalHoleAttr", &Make<QRVStmTechnologicalHole>},
    {"QRVStmTechnologicalThreadAttr", &Make<QRVStmTechnologicalThread>},
    {"QRVStmTechnologicalBendAttr", &Make<QRVStmTechnologicalBend>},
    {"QRVStmTechnologicalCurvedFlangeAttr", &Make<QRVStmTechnologicalCurvedFlange>},
    {"QRVStmTechnologicalStampAttr", &Make<QRVStmTechnologicalStamp>},
};

// From the cut-out on.
constexpr Kind cutKinds[] = {
    {"QRVStmTechnologicalCutOutAttr", &Make<QRVStmTechnologicalCutOut>},
    {"QRVStmTechnologicalChamferAttr", &Make<QRVStmTechnologicalChamfer>},
    {"QRVStmTechnologicalHydroFormingAttr", &Make<QRVStmHydroFormingProcess>},
    {"QRVStmTechnologicalFreeFormAttr", &Make<QRVStmTechnologicalFreeForm>},
};

template <std::size_t N, std::size_t M>
std::array<Kind, N + M> Concatenated(const Kind (&first)[N], const Kind (&second)[M]) {
  std::array<Kind, N + M> all{};
  std::copy(std::begin(first), std::end(first), all.begin());
  std::copy(std::begin(second), std::end(second), all.begin() + N);
  return all;
}

}  // namespace

class QRVESmSolidTechFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVESmSolidTechFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    void* out = nullptr;
    if (FAILED(component->GetResult(QRVBody::ClassId(), &out, QRVFoldedView)) || !out) return E_FAIL;
    QRVBody_var body;
    body.Adopt(static_cast<QRVBody*>(out));
    const QRVISpecObject_var feature(GetImpl());
    for (const Kind& kind : Concatenated(kinds, cutKinds)) {
      const QRVKBWAttrId* id = QRVKBWAttrId::Find(kind.attribute, QRVZLPAttributeDomain);
      if (!id) continue;
      for (QRVKBWAttribute* stored : body->GetAttributes(id)) {
        auto* attribute = dynamic_cast<QRVStmTechnologicalAttr*>(stored);
        if (!attribute) continue;
        QRVHandle<QRVStmTechnologicalProcess> process;
        process.Adopt(kind.make(feature));
        if (FAILED(process->StreamKBWAttributeInProcess(attribute))) continue;
        const QRVIStmTechnologicalProcess_var handed(process.Get());
        if (handed) processes.Append(handed);
      }
    }
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmSolidTechFactory, "QRVSmSolid");
