// The relimit of a skin by a solid's volume is its split by the solid's faces: their normals point into
// the material, so mode 1 keeps the inside. A skin that no face of the solid reaches is inside or outside
// as a whole.
#include <BRepClass3d_SolidClassifier.hxx>

#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVOperatorKit.h"
#include "QRVShellSplit.h"
#include "QRVSplitSupport.h"
#include "QRVTopBooleanOperator.h"

namespace {
bool IsInside(const QRVBody& solid, const QRVFace& face) {
  return QRV_KERNEL(BRepClass3d_SolidClassifier(QRVKernelBridge::TwinOf(solid), ToKernel(face.GetOwnPoint()),
                                                QRVOperatorResolution())
                        .State()) == TopAbs_IN;
}
}  // namespace

QRVBody* QRVTopBooleanOperator::RelimitBody(QRVBody* solid, QRVBody* skin, int mode) const {
  if (!solid || !skin || !_factory || !QRVSplit::HasDomain(*solid, 3)) QRV_SPLIT_FAIL(NoSolid);
  if (!QRVSplit::HasShells(*skin)) QRV_SPLIT_FAIL(NoShell);
  const short side = QRVSplit::SideOfMode(mode);
  const QRVJournalWriter journal(_topData.GetJournal());
  QRVShellSplit split(*_factory, *skin, QRVSplitCutter::Trace(*skin, *solid), false);
  QRVBody* result = nullptr;
  if (split.Imprint()) {
    std::vector<bool> chosen = split.OnSide(side);
    for (const QRVShellImage& image : split.GetImprint().GetShells())
      if (!image.touched && !image.faces.empty())
        chosen[split.RegionOf(*image.faces.front().face)] =
            IsInside(*solid, *image.faces.front().face) == (side > 0);
    result = split.Assemble(chosen, QRVShellSplit::Domains::ByConnection, journal);
  } else if (IsInside(*solid, static_cast<QRVFace&>(*skin->GetAllCells(2)[1])) == (side > 0)) {
    result = _factory->CreateBody();
    for (QRVDomain* domain : skin->GetDomains()) result->AddDomain(*domain);
  }
  journal.Commit();
  if (result) result->Completed(1);
  return result;
}
