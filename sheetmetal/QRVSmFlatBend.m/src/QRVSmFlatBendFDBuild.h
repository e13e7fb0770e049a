// The flat bend in the folded view. When the bends are defined in the folded view the build poses the axes
// and computes the bend zones itself; otherwise it takes the shape that the flat pattern made. Either way
// it folds the sheet domain by domain about the bends, cuts the folded skin through the thickness, names
// the faces the bends make after the axis features and writes the shape and result reports.
//
// Each build starts from what the previous clean-up left, and ends with a clean-up: only the level, the
// creation view, the side of the skin, the thickness and the zero-width flag outlive it.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVSmMobileBTL.h"

class QRVSmFlatBendTools;

class QRVSmFlatBendFDBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFlatBendFDBuild, QRVBaseUnknown)
 public:
  QRVSmFlatBendFDBuild();
  ~QRVSmFlatBendFDBuild() override;

  // The code of a completed build; a failure is thrown as the update error stored on the feature, except
  // that of detaching the maps from the faces of zero-width bends, which is returned.
  HRESULT Build() override;
  void SetPreviewMode(bool preview) { _PreviewMode = preview; }

 private:
  // What one shape domain needs from the earlier ones to be recognised as the same bend.
  struct FoldedDomain {
    QRVMathDirection direction;
    QRVMathPoint point;
    double radius = 0, angle = 0;
    int orientation = 0, axisType = 0, tag = 0;
    QRVMathTransformation placement, unbend;
  };

  HRESULT BuildSteps(const QRVError_var& fallback);
  HRESULT BuildShape();
  HRESULT BuildShapeInFoldedView();
  HRESULT FoldDomains(QRVListPtrQRVSmMobileBTL& records, QRVList<int>& tags);
  HRESULT FoldVolume(const QRVListPtrQRVCell& faces, const QRVMathTransformation& inverse,
                     const QRVMathTransformation& placement, const QRVMathTransformation& unbend,
                     QRVBody_var& volume);
  HRESULT FoldShape(QRVBody* domain, QRVIMapTransformation* cylinder, QRVSmMobileBTL* record, int index,
                    int tag, const QRVMathTransformation& inverse, const QRVMathTransformation& placement,
                    bool& tookSkinCell, QRVBody_var& folded);
  HRESULT ModifyResultOutJournal();
  HRESULT DetachTransformationsFromBendFaces();
  HRESULT WriteShapeReport();
  HRESULT WriteResultReport();
  void Clean();

  // Sets _NewAlgo when "FLAT_BEND_NEW_ALGO" is defined; only the first call in the process reads it.
  static void ReadNewAlgo();
  QRVISpecObject_var ViewFeature(const char* view, int role) const;
  // The earlier domain that makes the same bend as this one, 0 when none; its tag when it is the same by
  // its own map.
  int SameBendAs(const FoldedDomain& domain, int index, bool& byOwnMap) const;
  QRVCell* FirstFaceBoundedBy(QRVBody* body, QRVCell* edge) const;

  QRVISpecObject_var _hFlatBend;
  QRVISpecObject_var _FDInputSpec;
  QRVISpecObject_var _FPInputSpec;
  QRVGeoFactory_var _GeoFactory;
  QRVBody_var _hFDBodyIN;
  QRVBody_var _hFPBodyIN;
  QRVBody_var _hExtractedShellBodyFD;
  QRVBody_var _hShapeSurfFP;
  QRVBody_var _hShapeSurfFD;
  QRVBody_var _hBodyToTrim;
  QRVBody_var _hResultOutBody;
  QRVListPtrQRVCell _LyingOnEdgeList;
  QRVListPtrQRVCell _FoldedVolumeFaceList;
  QRVListPtrQRVCell _MobileFaceList;
  QRVListPtrQRVFace _TrimFaceList1, _TrimFaceList2, _TrimFaceList3, _TrimFaceList4;
  QRVListPtrQRVSmMobileBTL _FoldedBTLList;
  QRVListPtrQRVSmMobileBTL _MobileBTLList;
  QRVRawCollint _LyingOnSideList;
  QRVList<int> _DomainTagList;
  QRVListPtrQRVIMapTransformation _MapTransfoList;
  QRVListValQRVISpecObject_var _AxisList;
  QRVList<FoldedDomain> _FoldedDomains;
  QRVSoftwareConfiguration_var _Configuration;
  std::unique_ptr<QRVTopData> _ShapeTopData, _ResultTopData, _TrimTopData;
  std::unique_ptr<QRVKBWJournalList> _TrimJournal, _ShapeJournal, _ResultJournal;
  // The journal of the last folded volume; held until the result journal takes it.
  QRVKBWJournalList* _VolumeJournal = nullptr;
  std::unique_ptr<QRVKBWJournalList> _OwnedVolumeJournal;
  bool _IsFDCreationView = false;
  bool _PreviewMode = false;
  int _TopBottomInformation = 1;
  double _Thickness = 0;
  std::unique_ptr<QRVSmFlatBendTools> _Tools;
  short _Level = 1;
  short _R19Level = 0;
  bool _IsZeroWidth = false;

  // 1 when the process runs the newer algorithm: reliefs after the shape, and single-face shapes without
  // local maps at every level.
  static short _NewAlgo;
  static bool _NewAlgoRead;
};
