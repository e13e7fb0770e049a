// The builders behind the fillet operator: one per kind of ribbon. Each adds its cells to the result body,
// reports them in the journal and gives the contact edges on each support with their sides.
#pragma once

#include <vector>

#include "QRVDynFillet.h"
#include "QRVEdge.h"
#include "QRVOperatorSupport.h"
#include "QRVVertex.h"

// The keys of the fillets' errors, in the host's catalogue.
namespace QRVFilletKey {
inline constexpr const char* MissingSupport = "QRVSystemError_ERR_3800";
inline constexpr const char* MissingRadius = "QRVSystemError_ERR_3801";
inline constexpr const char* SupportNotPlanar = "QRVSystemError_ERR_3802";
inline constexpr const char* ParallelSupports = "QRVSystemError_ERR_3803";
inline constexpr const char* SupportsApart = "QRVSystemError_ERR_3804";
inline constexpr const char* BadAxis = "QRVSystemError_ERR_3805";
inline constexpr const char* KernelFillet = "QRVSystemError_ERR_3806";
inline constexpr const char* BadEndingShell = "QRVSystemError_ERR_3807";
}  // namespace QRVFilletKey
#define QRV_FILLET_FAIL(key) QRVOperatorFail(QRVFilletKey::key, __FILE__, __LINE__)

// The contact edges of one ribbon on its supports 1 and 2, with the side of each on which the ribbon lies.
struct QRVFilletContacts {
  std::vector<QRVEdge*> edges[2];
  std::vector<int> sides[2];
  // False when a shell given to cut an end did not cut it.
  bool relimitedAsExpected = true;
};

// A face-face ribbon into the body: one face, or also the trimmed supports in segmentation mode 0.
QRVFilletContacts QRVBuildFaceFaceFillet(QRVBody& result, const QRVDynFaceFaceFilletRibbon& ribbon,
                                         const QRVJournalWriter& journal, const QRVTopData& topData);
// The filleted solid of an edge ribbon.
QRVBody* QRVBuildEdgeFillet(QRVGeoFactory& factory, QRVBody& solid, const QRVDynEdgeFilletRibbon& ribbon,
                            const QRVJournalWriter& journal);
