// Offsets of skins and of curves along them, face-face fillets, and bodies gathered from loose cells.
#include <cmath>
#include <memory>

#include "QRVDynThickness.h"
#include "QRVError.h"
#include "QRVHybProject.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopAssemble.h"
#include "QRVTopDomains.h"

namespace {
// Fillet modes that hand back their output cells and numbers.
bool GivesOutputCells(int mode) { return mode == 1 || mode == 4 || mode == 8; }

// The offset reports every face as a modification of its source; as creations the offset faces are new
// cells and their sources are gone.
void RewriteAsCreations(QRVKBWJournalList& journal) {
  // Turns each modification entry into a creation followed by a deletion of its sources; entries
  // of other types stay as they are.
  journal.Tass();
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    QRVKBWJournalItem* order = entry->CastToReportItem();
    if (!order || order->GetType() != QRVKBWJournal::Modification) continue;
    // The list is copied before the type changes, so the deletion names the cells the entry held
    // as a modification.
    const QRVListPtrQRVGeometry sources = order->GetFirstObjs();
    order->ChangeType(QRVKBWJournal::Creation);
    journal.ReportDeletion(sources);
  }
}

// One body per cell of the dimension, holding it alone in a domain; other cells are skipped.
std::vector<QRVSmOwnedBody> BodiesOfCells(QRVGeoFactory& factory, const QRVListPtrQRVCell& cells,
                                          int dimension) {
  std::vector<QRVSmOwnedBody> bodies;
  for (QRVCell* cell : cells) {
    // The dimension is 2 for faces and 1 for edges. Three edges and one face gathered with
    // dimension 1 give three bodies, and the face is ignored.
    if (!cell || cell->GetDimension() != dimension) continue;
    QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
    QRVDomain* domain = body->CreateDomain(dimension, 3, 3);
    body->AddDomain(*domain);
    domain->AddCell(*cell, 1);
    bodies.push_back(std::move(body));
  }
  return bodies;
}

// One body of the cells: the only one as it is, several assembled into one.
HRESULT Gather(QRVGeoFactory& factory, const QRVListPtrQRVCell& cells, int dimension, QRVBody_var& result) {
  // Both callers set result to null beforehand, and the last line relies on it: after an exception
  // in the assembly, result is still null and becomes E_FAIL.
  std::vector<QRVSmOwnedBody> bodies = BodiesOfCells(factory, cells, dimension);
  // A list that is not empty can still end here, when its cells are null or of another dimension.
  if (bodies.empty()) return E_FAIL;
  if (bodies.size() == 1) {
    result = bodies.front().Release();
    return S_OK;
  }
  QRVListPtrQRVBody inputs;
  // The assembly gets plain pointers, while the vector keeps holding the bodies until this
  // function returns.
  for (const QRVSmOwnedBody& body : bodies) inputs.Append(body.Get());
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  try {
    const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(&factory, &topData, inputs));
    assemble->Run();
    result = assemble->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  return result ? S_OK : E_FAIL;
}
}  // namespace

// Treats an offset smaller than the factory's resolution as no offset and hands back the skin
// itself, not a new body. With a resolution of 0.001, an offset of -0.0004 returns the skin, while
// 0.001 goes on to the overload below because the comparison is strict. The journal is not touched
// on the short path.
HRESULT QRVSmAdvancedTopoTools::BuildSurfaceOffset(const QRVGeoFactory_var& factory, const double& offset,
                                                   const QRVBody_var& skin, QRVBody_var& result,
                                                   QRVTopData* topData, const int& journalMode) {
  result = nullptr;
  if (!skin || !factory || !topData) return E_FAIL;
  if (factory->GetTolerance().GetResolution() > std::abs(offset)) {
    result = skin;
    return S_OK;
  }
  return BuildSurfaceOffset(factory, QRVUnicodeString(), offset, skin, result, topData, journalMode);
}

// Does the actual offset with the thickness operator. Unlike the overload above, it refuses an
// offset smaller than the resolution, so a caller that wants the skin back in that case has to use
// the other one. The sign of the offset reaches the operator unchanged; only the size is tested.
HRESULT QRVSmAdvancedTopoTools::BuildSurfaceOffset(const QRVGeoFactory_var& factory, const QRVUnicodeString&,
                                                   const double& offset, const QRVBody_var& skin,
                                                   QRVBody_var& result, QRVTopData* topData,
                                                   const int& journalMode) {
  result = nullptr;
  if (!skin || !factory || !topData || factory->GetTolerance().GetResolution() > std::abs(offset))
    return E_FAIL;
  HRESULT code = E_FAIL;
  try {
    const std::unique_ptr<QRVDynThickness> thickness(QRVCreateDynThickness(factory, topData, skin));
    thickness->SetOffset(offset);
    thickness->Run();
    result = thickness->GetResult();
    // Success needs exactly one domain. If the offset falls into two, result stays set but the
    // code remains E_FAIL, so callers must test the code and not just the body.
    if (result && result->GetDomainCount() == 1) {
      result->Completed();
      code = S_OK;
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  // This depends on result and not on code, so the journal is also processed for a body with
  // several domains. Only mode 1 rewrites modifications as creations; other values keep the
  // operator's entries.
  if (QRVKBWJournalList* journal = topData->GetJournal(); result && journal) {
    if (journalMode == 1) RewriteAsCreations(*journal);
    // Needed after the rewrite too, because the deletions are added after the Tass inside
    // RewriteAsCreations.
    journal->Tass();
  }
  return code;
}

// Offsets the skin and then projects the curve onto the offset skin, so the result lies on that
// skin and is not an offset within the original one.
HRESULT QRVSmAdvancedTopoTools::ComputeCurveOffset(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                                   const QRVBody_var& curve, const double& offset,
                                                   QRVBody_var& result) {
  result = nullptr;
  // Only an exact zero is refused here. A tiny offset below the resolution passes, gets the
  // unchanged skin from BuildSurfaceOffset, and the curve is projected onto that.
  if (!factory || !curve || !skin || offset == 0.0) return E_FAIL;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // This journal serves the two operators and ends with the call, so the caller gets no record of
  // the offset or projection. It is declared before topData, which points to it, and therefore
  // outlives it.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var offsetSkin;
  if (SUCCEEDED(BuildSurfaceOffset(factory, offset, skin, offsetSkin, &topData, 0)) && offsetSkin) {
    try {
      const std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(factory, &topData, curve, offsetSkin));
      project->Run();
      result = project->GetResult();
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
    }
  }
  return result ? S_OK : E_FAIL;
}

HRESULT QRVSmAdvancedTopoTools::CreateFilletFaceFace(
    QRVGeoFactory_var& factory, const int& mode, const double& radius, const QRVBody_var& firstBody,
    const int& firstOrientation, const QRVBody_var& secondBody, const int& secondOrientation,
    QRVTopData* topData, QRVBody_var&, QRVFace*, QRVListPtrQRVGeometry* outputCells,
    QRVRawCollint* outputNumbers, QRVFace*) {
  auto isOrientation = [](int orientation) { return orientation == -1 || orientation == 1; };
  // Writing the radius test as a negated comparison also rejects NaN. Modes 1, 4 and 8 need both
  // output lists, whereas mode 2, for example, passes with null ones.
  if (mode < 1 || mode > 8 || !(radius > 0) || !isOrientation(firstOrientation) ||
      !isOrientation(secondOrientation) || !factory || !firstBody || !secondBody || !topData ||
      (GivesOutputCells(mode) && (!outputCells || !outputNumbers)) || !topData->GetSoftwareConfiguration() ||
      !topData->GetJournal())
    return E_FAIL;
  // Runs after the null tests because it dereferences both bodies; a body without domains offers
  // nothing to fillet.
  if (firstBody->GetDomainCount() == 0 || secondBody->GetDomainCount() == 0) return E_FAIL;
  return QRV_NOT_YET("the host's face-face fillet between two shells");
}

HRESULT QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(const QRVGeoFactory_var& factory,
                                                           const QRVListPtrQRVCell& faces,
                                                           QRVBody_var& result) {
  result = nullptr;
  if (!factory || faces.IsEmpty()) return E_FAIL;
  // Dimension 2 makes Gather pass over anything that is not a face; a single face comes back in
  // its own body without an assembly.
  return Gather(*factory, faces, 2, result);
}

HRESULT QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(const QRVGeoFactory_var& factory,
                                                          const QRVListPtrQRVCell& edges,
                                                          QRVBody_var& result) {
  result = nullptr;
  if (!factory || edges.IsEmpty()) return E_FAIL;
  // The same path as for faces with dimension 1, so edges that do not touch are also left to the
  // assembly operator to accept or refuse.
  return Gather(*factory, edges, 1, result);
}

// A failure to build the domains leaves no half-made body behind.
HRESULT QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(const QRVGeoFactory_var& factory,
                                                                          const QRVListPtrQRVCell& edges,
                                                                          QRVBody_var& result) {
  result = nullptr;
  if (!factory || edges.IsEmpty()) return E_FAIL;
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(*factory);
  // One edge needs no sorting into domains, so its wire is built directly and the operator is not
  // run.
  if (edges.Size() == 1) {
    QRVDomain* wire = body->CreateDomain(1, 3, 3);
    body->AddDomain(*wire);
    // These lists count from 1, so index 1 is the only entry.
    if (QRVCell* edge = edges[1]; edge && edge->GetDimension() == 1) wire->AddCell(*edge, 1);
    result = body.Release();
    return S_OK;
  }
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  HRESULT code = E_FAIL;
  try {
    QRVListPtrQRVDomain domains;
    // The operator builds the domains for the body passed in. The list of domains is required by
    // the call but not read afterwards; the outcome is taken from the code alone.
    code = QRVCreateTopCreateDomains(factory, body.Get(), edges, nullptr, &domains, &topData);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    code = E_FAIL;
  }
  if (FAILED(code)) return E_FAIL;
  // The body leaves its owner only here, after the failure test, so result stays null on each
  // failing path.
  result = body.Release();
  return S_OK;
}
