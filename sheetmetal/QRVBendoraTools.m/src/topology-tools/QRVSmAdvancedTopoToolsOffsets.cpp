// Offsets of skins and of curves along them, face-face fillets, and bodies gathered from loose cells.
#include <cmath>
#include <memory>

#include "QRVDynFillet.h"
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

// The faces of a shell, or the given face alone.
QRVListPtrQRVFace SupportFaces(QRVDomain& shell, QRVFace* given) {
  QRVListPtrQRVFace faces;
  if (given) {
    faces.Append(given);
    return faces;
  }
  // When no face is given, the null and dimension tests make the downcast to QRVFace valid, and a
  // shell without faces yields an empty list.
  for (QRVCell* cell : shell.GetAllCells(2))
    if (cell && cell->GetDimension() == 2) faces.Append(static_cast<QRVFace*>(cell));
  return faces;
}

// The segmentation of both supports and the relimitation of both ends for a fillet mode; a result
// already built makes mode 2 stop at the shorter support.
void SetRibbonOptions(QRVDynFaceFaceFilletRibbon& ribbon, int mode, bool holdsBody) {
  struct Options {
    // Segmentation for the first support, segmentation for the second, and the relimitation shared
    // by both ends.
    int first, second, relimitation;
  };
  static constexpr Options table[] = {{1, 0, 0}, {2, 2, 0}, {0, 0, 0}, {1, 0, 1},
                                      {2, 2, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 1}};
  // Row mode - 1 belongs to the mode, so mode 5 reads {2, 2, 1}. The index is not checked here;
  // CreateFilletFaceFace turns away modes outside 1 to 8 before it gets this far.
  const Options& options = table[mode - 1];
  // Only mode 2 depends on earlier work: with no result yet it keeps relimitation 0 from the
  // table, and once a body is held it uses 1. The max option below tests this adjusted value, so a
  // mode 2 ribbon built while a body is held does not get that option.
  const int relimitation = mode == 2 && holdsBody ? 1 : options.relimitation;
  ribbon.SetSegmentationMode(options.first, 1);
  ribbon.SetSegmentationMode(options.second, 2);
  ribbon.SetRelimitationMode(relimitation, 0);
  if ((mode == 2 && relimitation == 0) || mode == 7) ribbon.SetMaxOption(0, 0);
  if (mode == 4) ribbon.SetMinOption(1, nullptr);
  if (mode == 4 || mode == 5) ribbon.SetFaceFaceInitMode(1);
}

// The contact edges on the first support with their sides, each edge once; cells that are not edges are
// dropped when an edge repeats.
void TakeOutputCells(const QRVDynFillet& fillet, QRVListPtrQRVGeometry& cells, QRVRawCollint& numbers) {
  fillet.GetSplittingElements(1, cells, numbers);
  // Cells and numbers are parallel lists read by the same 1-based index, so lists of different
  // lengths are left as they came. A single cell cannot repeat and is left alone too, whatever its
  // type.
  if (cells.Size() < 2 || cells.Size() != numbers.Size()) return;
  QRVListPtrQRVGeometry kept;
  QRVRawCollint keptNumbers;
  for (int i = 1; i <= cells.Size(); ++i) {
    QRVGeometry* cell = cells[i];
    if (!cell || !cell->IsATypeOf(QRVTypeCode::Edge) || kept.Locate(cell)) continue;
    kept.Append(cell);
    keptNumbers.Append(numbers[i]);
  }
  // The caller's lists are replaced only if something was skipped, be it a null, a cell that is
  // not an edge or a repeat. For cells {a, b, a} with numbers {1, -1, 1}, where a and b are edges,
  // the result is {a, b} with {1, -1}: the first number met for an edge wins.
  if (kept.Size() < cells.Size()) {
    cells = kept;
    numbers = keptNumbers;
  }
}

// The offset reports every face as a modification of its source; as creations the offset faces are new
// cells and their sources are gone.
void RewriteAsCreations(QRVKBWJournalList& journal) {
  journal.Tass();
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    QRVKBWJournalItem* order = entry->CastToReportItem();
    if (!order || order->GetType() != QRVKBWJournal::Modification) continue;
    // The sources are copied into a local list before the entry changes type, so the deletion
    // below names the objects the modification started from.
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
    if (!cell || cell->GetDimension() != dimension) continue;
    QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
    QRVDomain* domain = body->CreateDomain(dimension, 3, 3);
    body->AddDomain(*domain);
    domain->AddCell(*cell, 1);
    // The vector takes over ownership, so each body stays alive until the caller releases it or
    // drops the vector.
    bodies.push_back(std::move(body));
  }
  return bodies;
}

// One body of the cells: the only one as it is, several assembled into one.
HRESULT Gather(QRVGeoFactory& factory, const QRVListPtrQRVCell& cells, int dimension, QRVBody_var& result) {
  // This vector owns the one-cell bodies until the function returns. The result is written only on
  // success, so callers set it to null first; the final test relies on that.
  std::vector<QRVSmOwnedBody> bodies = BodiesOfCells(factory, cells, dimension);
  if (bodies.empty()) return E_FAIL;
  if (bodies.size() == 1) {
    // Released from its owner, since the body would otherwise be removed together with the vector.
    result = bodies.front().Release();
    return S_OK;
  }
  QRVListPtrQRVBody inputs;
  // The inputs are only lent to the assembly. Their owners remove them when the function returns,
  // after the assembled body has been taken.
  for (const QRVSmOwnedBody& body : bodies) inputs.Append(body.Get());
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  try {
    const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(&factory, &topData, inputs));
    assemble->Run();
    result = assemble->GetResult();
  } catch (const QRVException& caught) {
    // The error is flushed rather than passed on. The result is then still null, which the return
    // turns into E_FAIL.
    caught.Error()->Flush();
  }
  return result ? S_OK : E_FAIL;
}
}  // namespace

HRESULT QRVSmAdvancedTopoTools::BuildSurfaceOffset(const QRVGeoFactory_var& factory, const double& offset,
                                                   const QRVBody_var& skin, QRVBody_var& result,
                                                   QRVTopData* topData, const int& journalMode) {
  result = nullptr;
  if (!skin || !factory || !topData) return E_FAIL;
  // An offset smaller than the resolution, in either direction, hands back the skin itself and not
  // a copy. With a resolution of 0.001, an offset of -0.0005 returns the skin and -0.5 goes on to
  // the real offset. A caller that cleans up the result must therefore compare it with the skin
  // first, as ComputeCurveOffset does.
  if (factory->GetTolerance().GetResolution() > std::abs(offset)) {
    result = skin;
    return S_OK;
  }
  return BuildSurfaceOffset(factory, QRVUnicodeString(), offset, skin, result, topData, journalMode);
}

HRESULT QRVSmAdvancedTopoTools::BuildSurfaceOffset(const QRVGeoFactory_var& factory, const QRVUnicodeString&,
                                                   const double& offset, const QRVBody_var& skin,
                                                   QRVBody_var& result, QRVTopData* topData,
                                                   const int& journalMode) {
  result = nullptr;
  // Here an offset below the resolution is a failure, whereas the overload without a name answers
  // it with the skin.
  if (!skin || !factory || !topData || factory->GetTolerance().GetResolution() > std::abs(offset))
    return E_FAIL;
  HRESULT code = E_FAIL;
  try {
    const std::unique_ptr<QRVDynThickness> thickness(QRVCreateDynThickness(factory, topData, skin));
    thickness->SetOffset(offset);
    thickness->Run();
    result = thickness->GetResult();
    // Success needs exactly one domain. With any other count the result stays set while the code
    // is E_FAIL, so a caller has to look at both.
    if (result && result->GetDomainCount() == 1) {
      result->Completed();
      code = S_OK;
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  // The journal is handled whenever a body came out, even if its domain count made the call fail.
  // Top data without a journal is accepted.
  if (QRVKBWJournalList* journal = topData->GetJournal(); result && journal) {
    if (journalMode == 1) RewriteAsCreations(*journal);
    journal->Tass();
  }
  return code;
}

HRESULT QRVSmAdvancedTopoTools::ComputeCurveOffset(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                                   const QRVBody_var& curve, const double& offset,
                                                   QRVBody_var& result) {
  result = nullptr;
  // Only an offset of exactly zero is refused. A tiny nonzero one passes, and the curve is then
  // projected on the skin itself.
  if (!factory || !curve || !skin || offset == 0.0) return E_FAIL;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // The journal and top data are local, so what the offset and the projection report ends with
  // this call.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var offsetSkin;
  const HRESULT offsetCode = BuildSurfaceOffset(factory, offset, skin, offsetSkin, &topData, 0);
  // The offset skin serves the projection only.
  const QRVSmOwnedBody offsetBody =
      offsetSkin && offsetSkin != skin ? QRVSmOwnedBody(*factory, offsetSkin.Get()) : QRVSmOwnedBody();
  // The owner above takes the offset skin even when the offset failed, so that it is removed in
  // that case too, but it stays empty when the offset skin is the caller's own. It outlives the
  // projection operator, which is destroyed at the end of the try block.
  if (SUCCEEDED(offsetCode) && offsetSkin) {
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

// Tries each pair of two-dimensional domains from the two bodies. The result is not cleared on
// entry, so a body already in it counts as held for mode 2 from the first pair on. S_OK means at
// least one pair gave a fillet; pairs that give none without raising an error change nothing.
HRESULT QRVSmAdvancedTopoTools::CreateFilletFaceFace(
    QRVGeoFactory_var& factory, const int& mode, const double& radius, const QRVBody_var& firstBody,
    const int& firstOrientation, const QRVBody_var& secondBody, const int& secondOrientation,
    QRVTopData* topData, QRVBody_var& result, QRVFace* firstFace, QRVListPtrQRVGeometry* outputCells,
    QRVRawCollint* outputNumbers, QRVFace* secondFace) {
  auto isOrientation = [](int orientation) { return orientation == -1 || orientation == 1; };
  // Writing the radius test as a negated comparison also rejects NaN, which a plain "radius <= 0"
  // would let through.
  if (mode < 1 || mode > 8 || !(radius > 0) || !isOrientation(firstOrientation) ||
      !isOrientation(secondOrientation) || !factory || !firstBody || !secondBody || !topData ||
      (GivesOutputCells(mode) && (!outputCells || !outputNumbers)) || !topData->GetSoftwareConfiguration() ||
      !topData->GetJournal())
    return E_FAIL;
  if (firstBody->GetDomainCount() == 0 || secondBody->GetDomainCount() == 0) return E_FAIL;
  HRESULT code = E_FAIL;
  // An error is kept here instead of leaving at once. It ends both loops, and it is thrown only
  // after the cleanup in the catch block.
  QRVError_var held;
  // The fillet of the last pair that gave one is the result; those of earlier pairs go, and so does the
  // one made here when a later pair fails. A body the caller gave is never removed.
  QRVSmOwnedBody made;
  for (int i = 1; i <= firstBody->GetDomainCount() && !held; ++i) {
    QRVDomain* firstShell = firstBody->GetDomain(i);
    if (!firstShell || firstShell->GetDimension() != 2) continue;
    for (int j = 1; j <= secondBody->GetDomainCount() && !held; ++j) {
      QRVDomain* secondShell = secondBody->GetDomain(j);
      if (!secondShell || secondShell->GetDimension() != 2) continue;
      // The radius, its list and the ribbon are handed over by address or reference and are
      // declared before the fillet operator, so they are destroyed after it.
      QRVDynFilletRadius constant(radius);
      QRVListPtrQRVDynFilletRadius radii;
      radii.Append(&constant);
      QRVDynFaceFaceFilletRibbon ribbon(firstBody.Get(), firstShell, static_cast<short>(firstOrientation),
                                        SupportFaces(*firstShell, firstFace), secondBody.Get(), secondShell,
                                        static_cast<short>(secondOrientation),
                                        SupportFaces(*secondShell, secondFace), radii);
      std::unique_ptr<QRVDynFillet> fillet;
      try {
        ribbon.SetReconfigFillFunction(QRVGetFreeFormFillFunction(), 1);
        SetRibbonOptions(ribbon, mode, static_cast<bool>(result));
        fillet.reset(QRVCreateDynFillet(factory.Get(), topData, nullptr));
        fillet->SetWarningMode(701);
        fillet->Append(&ribbon);
        fillet->Run();
        QRVBody* filleted = fillet->GetResult();
        // The contact edges are read from the operator, so this must come before the reset below.
        if (filleted && GivesOutputCells(mode)) TakeOutputCells(*fillet, *outputCells, *outputNumbers);
        fillet.reset();
        if (filleted) {
          filleted->Completed(0);
          code = S_OK;
          // Taking a new body removes the fillet of the earlier pair. If pair (1,1) gives A and
          // pair (2,1) gives B, A is removed and B is the result.
          if (filleted != made.Get()) made = QRVSmOwnedBody(*factory, filleted);
          result = filleted;
        }
      } catch (const QRVException& caught) {
        // The result is cleared only if it points at the body about to be removed, so it is not
        // left dangling. If pair (1,1) gave A and pair (2,1) throws, A goes and the result is
        // null.
        if (made && result == made.Get()) result = nullptr;
        made = QRVSmOwnedBody();
        fillet.reset();
        held = caught.Error();
      }
    }
  }
  if (held) held->Throw(QRV_HERE);
  // Reached only without an error: ownership of the last fillet passes to the caller.
  made.Release();
  return code;
}

HRESULT QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(const QRVGeoFactory_var& factory,
                                                           const QRVListPtrQRVCell& faces,
                                                           QRVBody_var& result) {
  result = nullptr;
  if (!factory || faces.IsEmpty()) return E_FAIL;
  // Cells that are not faces are passed over, and a list with no face at all gives E_FAIL.
  return Gather(*factory, faces, 2, result);
}

HRESULT QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(const QRVGeoFactory_var& factory,
                                                          const QRVListPtrQRVCell& edges,
                                                          QRVBody_var& result) {
  result = nullptr;
  if (!factory || edges.IsEmpty()) return E_FAIL;
  return Gather(*factory, edges, 1, result);
}

// A failure to build the domains leaves no half-made body behind.
HRESULT QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(const QRVGeoFactory_var& factory,
                                                                          const QRVListPtrQRVCell& edges,
                                                                          QRVBody_var& result) {
  result = nullptr;
  if (!factory || edges.IsEmpty()) return E_FAIL;
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(*factory);
  // A single edge needs no search for shared vertices, so its wire is built directly, without the
  // domain operator.
  if (edges.Size() == 1) {
    QRVDomain* wire = body->CreateDomain(1, 3, 3);
    body->AddDomain(*wire);
    if (QRVCell* edge = edges[1]; edge && edge->GetDimension() == 1) wire->AddCell(*edge, 1);
    result = body.Release();
    return S_OK;
  }
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  HRESULT code = E_FAIL;
  try {
    QRVListPtrQRVDomain domains;
    code = QRVCreateTopCreateDomains(factory, body.Get(), edges, nullptr, &domains, &topData);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    code = E_FAIL;
  }
  // Returning before the release leaves the body with its owner, which removes it.
  if (FAILED(code)) return E_FAIL;
  result = body.Release();
  return S_OK;
}
