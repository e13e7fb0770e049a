// The build of a flat bend's flat-pattern view. Defined in the flat view, the flat bend poses its axes
// there, cuts their bend zones out of the flat skin, gives each zone the map that folds it, trims the
// result with the thickness and names the new cells after the axes. Defined in the folded view, it
// derives the flat shape from the folded result instead.
//
// One object per flat-pattern extension; every build starts from empty containers and ends with Clean.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISmFlatBend.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVMathVector.h"
#include "QRVSmDisconnectingEdge.h"
#include "QRVSmMobileBTL.h"

class QRVSmFlatBendTools;

class QRVSmFlatBendFPBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFlatBendFPBuild, QRVBaseUnknown)
 public:
  QRVSmFlatBendFPBuild() = default;
  ~QRVSmFlatBendFPBuild() override;

  // 0; a failure is thrown as the feature's update error.
  HRESULT Build() override;

 private:
  HRESULT Init();
  HRESULT ExtractFlatSkin();
  HRESULT BuildShape();
  HRESULT BuildShapeFromFoldedView();
  HRESULT MapFoldedBTLs();
  HRESULT MapFoldedBends();
  HRESULT CreateDisconnectingEdges(const QRVListPtrQRVDomain& domains);
  HRESULT CreateDisconnectingEdgesOld(const QRVListPtrQRVDomain& wires);
  HRESULT MapBTLByEndPoints(QRVDomain& wire, QRVBody& shell, QRVIMapTransformation* map, QRVBody*& flat);
  HRESULT MapBTLByEdge(QRVBody& wire, QRVBody& shell, QRVIMapTransformation* map, QRVBody*& flat);
  void ReportMappedEdge(QRVDomain& wire, QRVBody& shell, QRVBody& flat);
  HRESULT CreateWires(const QRVListPtrQRVCell& edges, const QRVList<short>* senses, QRVBody*& body,
                      QRVListPtrQRVDomain& wires);
  // From the first limit line to the next one farther than the distance; the skin normal there.
  HRESULT ComputeReferenceDirection(const QRVListPtrQRVDomain& wires, double distance, QRVMathPoint& origin,
                                    QRVMathDirection& reference, QRVMathDirection& normal);
  void ReportWireEnds(QRVDomain& folded, QRVBody& shell, const QRVBody& flat);
  QRVBody* BodyOfDomain(QRVDomain& domain) const;
  QRVBody* LayOnFlatSkin(QRVBody* body);
  QRVBody* RunMap(QRVIMapTransformation* map, QRVBody* body);
  HRESULT FindZeroWidthBendFace(QRVEdge* edge, const QRVListPtrQRVGeometry& faces, QRVFace*& face);
  HRESULT ModifyResultOutJournal();
  HRESULT RenameFoldedCreations();
  HRESULT SetShapeProcReport();
  HRESULT SetResultProcReport();
  void Clean();

  // Steps of Build that throw on failure.
  void PrepareConfiguration();
  void ChooseTransformations(bool& secondMethod);
  void ComputeTransformations(bool secondMethod);
  void HandZoneMapsToResult();
  // The view feature of the base component: 0 input, 1 shape storage, 2 result storage.
  QRVISpecObject_var ViewFeature(int role, const char* view) const;
  QRVListPtrQRVCell AxisCellsOf(int tag) const;

  QRVISpecObject_var _hFlatBend;
  QRVISpecObject_var _hPrevFDFeature;
  QRVISpecObject_var _hPrevFPFeature;
  QRVISpecObject_var _hFDExtension;
  QRVBody_var _hFPInputBody, _hFDInputBody;
  QRVBody_var _hShapeBody;
  QRVBody_var _hMappedBendBody;
  QRVBody_var _hFDResultBody;
  QRVBody_var _hFPSkin;
  QRVBody_var _hResultBody;
  QRVBody_var _hBendDomainBody;
  double _Thickness = 0;
  double _TrimOffset1 = 0, _TrimOffset2 = 0;
  QRVMathDirection _FixedSideDirection{1, 0, 0};
  QRVListPtrQRVBody _AxisBodyList;
  QRVListPtrQRVCell _TrimCellList;
  QRVRawCollint _TrimIntList;
  QRVListPtrQRVCell _SameLabelFaceList;
  QRVListPtrQRVSmDisconnectingEdge _DisconnectingEdgeList;
  QRVListPtrQRVSmMobileBTL _MobileBTLList;
  QRVList<int> _AxisTagList;
  QRVListValQRVISpecObject_var _AxisObjList;
  QRVGeoFactory_var _GeoFactory;
  QRVIContainer_var _Container;
  std::unique_ptr<QRVKBWJournalList> _ResultJournal, _ShapeJournal;
  QRVTopData _ShapeTopData, _ResultTopData;
  QRVISmFlatBend_var _FlatBendItf;
  std::unique_ptr<QRVSmFlatBendTools> _Tools;
  bool _DefinedInFoldedView = false;
  bool _DefinedInFlatView = true;
  bool _IsZeroWidth = false;
  int _ThicknessSide = 1;
  short _Level = 1;
  bool _UseFirstAlgorithm = false;
  QRVSoftwareConfiguration_var _Configuration;
};
