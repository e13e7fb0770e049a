// The cutting operations that a cut-out implies: one cut-out process per opening it cuts in the folded
// part, with its cut faces, the skin faces it passes through, whether it is closed inside the sheet and
// the context it was built in.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPCutOut.h"
#include "QRVSmBody.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVTopDomains.h"

namespace {

// Groups the cells into connected domains on a body made for the purpose, removed afterwards. No
// domain when the grouping fails.
QRVList<QRVListPtrQRVCell> Domains(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells) {
  QRVList<QRVListPtrQRVCell> groups;
  if (!factory || cells.IsEmpty()) return groups;
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* body = factory->CreateBody(1, "Unknown");
  QRVTopData data(configuration.Get(), nullptr);
  QRVListPtrQRVDomain domains;
  try {
    if (SUCCEEDED(QRVCreateTopCreateDomains(factory, body, cells, nullptr, &domains, &data)))
      for (QRVDomain* domain : body->GetDomains()) groups.Append(domain->GetAllCells(domain->GetDimension()));
  } catch (const QRVException&) {
    // An exception may come after some groups were appended. They are dropped, so the caller gets
    // either the whole grouping or none.
    groups.RemoveAll();
  }
  // Also reached after an exception, since the catch above ends it, so the working body does not
  // stay in the factory. The groups have to be read before this point, because the domains belong
  // to the body.
  factory->Remove(body);
  return groups;
}

// An opening is closed when its cut faces make shells bounded on both skins; a shell with a single
// border runs out to the sheet's edge.
bool IsClosed(QRVGeoFactory* factory, const QRVListPtrQRVCell& faces) {
  if (!factory || faces.IsEmpty()) return false;
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* body = factory->CreateBody(1, "Unknown");
  QRVTopData data(configuration.Get(), nullptr);
  bool closed = false;
  try {
    if (SUCCEEDED(QRVCreateTopCreateDomains(factory, body, faces, nullptr, nullptr, &data)) &&
        body->GetDomainCount() > 0) {
      // Closed until a shell proves otherwise: a shell whose boundary cannot be computed does not
      // change the answer. The faces around a round hole have two borders, one on each skin, and
      // stay closed; those of a notch at the sheet's edge form one border and make the opening
      // open.
      closed = true;
      for (QRVDomain* domain : body->GetDomains()) {
        if (domain->GetDimension() != 2) continue;
        const std::unique_ptr<QRVTopBoundary> boundary(QRVCreateTopBoundary(factory, &data, body, domain));
        if (boundary && boundary->Run() == 0 && boundary->GetResult()) {
          const int borders = boundary->GetResult()->GetDomainCount();
          // The boundary comes as a further body in the factory, so it is removed as soon as its
          // borders are counted, ahead of the break below.
          factory->Remove(boundary->GetResult());
          if (borders < 2) {
            closed = false;
            break;
          }
        }
      }
    }
  } catch (const QRVException&) {
    closed = false;
  }
  factory->Remove(body);
  return closed;
}

QRVISpecObject_var FoldedResultOf(const QRVIZLPBaseComponent_var& component) {
  void* out = nullptr;
  QRVISpecObject_var result;
  if (SUCCEEDED(component->GetResult(QRVISpecObject::ClassId(), &out, QRVFoldedView)) && out)
    result.Adopt(static_cast<QRVISpecObject*>(out));
  return result;
}

}  // namespace

class QRVESmCutOutTechFactory : public QRVEStmTechnologicalCuttingFactory {
  QRV_CLASS(QRVESmCutOutTechFactory, QRVEStmTechnologicalCuttingFactory)
 public:
  // No technological result comes from this feature.
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  // Follows the profile's cells to the faces they left in the folded result, groups those faces
  // into openings and appends one process for each. Fails when a needed interface, the folded
  // result, the profile or a body is missing.
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVIZLPCutOut_var zlpCutOut(GetImpl());
    const QRVICutOut_var cutOut(GetImpl());
    const QRVISpecObject_var feature(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!zlpCutOut || !cutOut || !feature || !component) return E_FAIL;

    const QRVISpecObject_var output = FoldedResultOf(component);
    QRVISpecObject_var profile;
    if (!output || FAILED(cutOut->GetProfile(profile)) || !profile) return E_FAIL;
    QRVBody_var profileBody, outputBody;
    QRVBendoraTools::GetBodyFromSpec(profile, profileBody);
    QRVBendoraTools::GetBodyFromSpec(output, outputBody);
    if (!profileBody || !outputBody) return E_FAIL;
    const QRVUnicodeString type = cutOut->IsAdvanced() ? "Advanced" : "Basic";

    // Cut faces are searched from the profile's edges. A thick profile adds its border vertices,
    // since its ends cut faces too: a single open line then gives three cells, one edge and two
    // vertices, against one without thickness.
    QRVListPtrQRVCell profileCells = profileBody->GetAllCells(1);
    if (cutOut->GetThickProfile())
      for (QRVCell* vertex : profileBody->GetAllCells(0))
        if (vertex->IsBorder(profileBody.Get())) profileCells.Append(vertex);

    QRVListPtrQRVCell cutCells;
    for (QRVCell* cell : profileCells) {
      QRVListPtrQRVCell children;
      if (SUCCEEDED(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(cell, profile, output,
                                                                                      children)))
        for (QRVCell* child : children)
          if (child && !cutCells.Contains(child)) cutCells.Append(child);
    }

    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
    // Built once for all openings; it sorts the faces around a cut face into skins and others.
    const QRVSmBody sheet(outputBody.Get(), configuration.Get());
    QRVGeoFactory* factory = profileBody->GetFactory();
    int made = 0;
    // Two separate square holes give eight cut faces, which fall into two domains and so make two
    // processes.
    for (const QRVListPtrQRVCell& domain : Domains(factory, cutCells)) {
      QRVListPtrQRVCell faces;
      // The cells found need not be faces. Only those of dimension 2 are kept, and a domain
      // without one makes no process.
      for (QRVCell* cell : domain)
        if (cell->GetDimension() == 2) faces.Append(cell);
      if (faces.IsEmpty()) continue;
      auto process = QRVMake<QRVStmTechnologicalCutOut>(feature);
      process->SetCell("3D", faces);
      process->SetClosedStatus(IsClosed(outputBody->GetFactory(), faces));
      // Neighbouring cut faces meet the same skins, so each skin is listed once: the four faces of
      // a square hole through a flat sheet give two supports, not eight. The other faces are left
      // out.
      QRVListPtrQRVCell supports;
      for (QRVCell* face : faces) {
        QRVListPtrQRVFace skins, others;
        sheet.GetBoundingFaces(face, skins, others);
        for (QRVFace* skin : skins)
          if (!supports.Contains(skin)) supports.Append(skin);
      }
      process->SetSupports(QRVFoldedView, supports);
      process->SetCutOutType(type);
      const QRVIStmTechnologicalProcess_var handed(process.Get());
      if (!handed) return E_FAIL;
      processes.Append(handed);
      ++made;
    }
    // Finding no opening is a failure, whether no cut face was found or the grouping gave no
    // domain.
    return made ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmCutOutTechFactory, "QRVSmCutOut");
