// The view builds of a free-form surface: a sheet given by a surface and the part's thickness. Its
// surfacic type chooses the road: 0 builds it as a surface hopper, 1 joins it to the sheet of the previous
// features along its border, 2 makes it a separate sheet unfolded about its fixed edges.
#pragma once

#include "QRVEdge.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVMapTransformation.h"
#include "QRVSmHopperBuild.h"

class QRV_EXPORT QRVSmFreeFormSurfaceBuild : public QRVSmHopperBuild {
  QRV_CLASS(QRVSmFreeFormSurfaceBuild, QRVSmHopperBuild)
 public:
  QRVSmFreeFormSurfaceBuild() = default;
  ~QRVSmFreeFormSurfaceBuild() override;

  HRESULT Build() override;
  HRESULT BuildMasterShape() override;
  HRESULT BuildSlaveShape() override;
  HRESULT BuildMasterResult() override;
  HRESULT BuildSlaveResult() override;
  void Clean() override;

  unsigned char IsFDExtension() const override;
  unsigned char IsFPExtension() const override;

  // The folded shape of a joined or separate surface: the surface's copy, its unfold data attached for a
  // separate sheet.
  HRESULT BuildFoldedSurfaceShape();
  // The joined sheet: the view input trimmed by the thickness of the surface merged into its skin.
  HRESULT BuildJoinedResult();
  HRESULT TrimJoinedSurface(const QRVISpecObject_var& inputSpec, QRVBody* inputBody, int orientation,
                            QRVBody*& result);
  // Whether the merged surface and the skin it joins make one tangent-continuous shell.
  bool IsJunctionTangent();
  // The skin of the view input on the side of the face under the surface's border, and its offsets.
  HRESULT ExtractViewInputSkin(QRVBody* inputBody, QRVBody* surfaceBody);
  HRESULT FindSupportFaceUnderBorder(QRVBody* inputBody, QRVBody* surfaceBody, QRVFace*& face);
  // The surface merged into the skin along its border, with the edges it shares with the skin.
  HRESULT MergeSurfaceWithSkin(QRVBody* surfaceBody, QRVBody* skin);
  // Whether the material leaves the surface on the side it leaves the sheet.
  HRESULT IsMaterialSideConsistent(bool& consistent);
  // The body moved along its normal by the distance.
  HRESULT OffsetBody(double distance, QRVBody* body, QRVBody*& offset);
  // The flat shape: the folded shape at its neutral fibre unrolled onto the plane that keeps the
  // junction with the flat sheet in place, moved back to the skin and merged into the flat skin.
  HRESULT BuildFlatSurfaceShape();
  // The type of the sheet's face that the first border cell of the folded shape lies on, with that face
  // and the cell's start when asked; type 0 when no border cell lies on the sheet.
  HRESULT GetSupportFaceType(QRVBody* folded, int& type, QRVFace** support = nullptr,
                             QRVMathPoint* at = nullptr);
  HRESULT ComputeJoinedTargetPlane(QRVBody* folded, QRVListPtrQRVCell& anchors,
                                   QRVListPtrQRVIMapTransformation& maps, QRVMathPlane& plane, double offset);
  HRESULT ComputeFixedEdgesTargetPlane(QRVBody* folded, QRVBody* toUnfold, QRVListPtrQRVCell& anchors,
                                       QRVMathPlane& plane);
  // The fixed edges must be one plane curve or a line lying in the surface's tangent plane.
  HRESULT CheckFixedEdgesInTangentPlane(QRVBody* wire, QRVBody* toUnfold);
  // The separate sheet thickened between the two offsets that its neutral fibre and side give.
  HRESULT BuildOffsetResult();
  // The two offsets of a separate sheet along the surface normal.
  static void SeparateSheetOffsets(bool onNeutralFiber, int hopperType, double thickness, double kFactor,
                                   double& first, double& second);

 private:
  HRESULT BuildResultOfType(bool folded);
  // The cells of an edge selection; a selection error becomes the feature's update error.
  HRESULT ReadEdges(const QRVISpecObject_var& spec, QRVListPtrQRVEdge& edges);
  HRESULT InputError(const char* key, int line) const;

  QRVBody* _mergedBody = nullptr;
  QRVBody* _skin = nullptr;
  double _skinOffsets[2] = {0, 0};
  QRVListPtrQRVCell _lyingOnEdges;
  QRVRawCollint _lyingOnSides;
  QRVListPtrQRVCell _junctionEdges;
  QRVListPtrQRVFace _flatImages;
  QRVListPtrQRVEdge _tearEdges;
  QRVListValQRVISpecObject_var _tearWireSpecs;
  QRVListValQRVISpecObject_var _fixedEdgeSpecs;
  int _surfacicType = 0;
  double _kFactor = 0;
  unsigned char _neutralFiber = 0;
  QRVISmFreeFormSurface_var _freeForm;
};
