// The view builds of a hopper. One build serves both extensions: the folded one is the master and spans
// the wall between the profiles, the flat one is the slave and lays the folded wall flat face by face;
// each view thickens its skin on the material side and joins the part body that enters the hopper.
#pragma once

#include <memory>

#include "QRVEdge.h"
#include "QRVISmHopper.h"
#include "QRVMathPlane.h"
#include "QRVSmHopperJunction.h"
#include "QRVZLPBaseBuild.h"

class QRV_EXPORT QRVSmHopperBuild : public QRVZLP_GenericThickenBuild {
  QRV_CLASS(QRVSmHopperBuild, QRVZLP_GenericThickenBuild)
 public:
  HRESULT Build() override;
  HRESULT BuildMasterShape() override;
  HRESULT BuildSlaveShape() override;
  HRESULT BuildMasterResult() override;
  HRESULT BuildSlaveResult() override;
  // A connected hopper's folded shape is reported once its junction with the sheet is known.
  HRESULT ReportShape() override;

  virtual unsigned char IsFDExtension() const;
  virtual unsigned char IsFPExtension() const;

  // The road between two profiles.
  HRESULT BuildFoldedShapeFromProfiles();
  HRESULT BuildFlatShapeFromProfiles();
  HRESULT BuildFoldedResultFromProfiles();
  HRESULT BuildFlatResultFromProfiles();
  // The result of the folded or the flat view, built from profiles or from a surface as the hopper is
  // made, with the view's input added.
  HRESULT BuildViewResult(bool folded);
  // Joins the part body that enters the hopper in the view to the result, as a lump of its own.
  void AddViewInput(bool folded);

  // Services of the roads made from a surface.
  // The skin thickened between the two offsets, its maps following; each skin face's two thick faces
  // are kept for the face typing. "QRVBendoraInputError_ERR_0608" when a skin face has no pair of faces.
  HRESULT ThickenByOffsets(QRVTopData* topData, double firstOffset, double secondOffset, QRVBody* skin,
                           QRVBody*& result);
  // The warnings of the keys, shown on the hopper with its alias; dropped without a report manager.
  void ReportWarnings(const QRVListValQRVUnicodeString& keys);
  // Every message form of the error names the feature by its alias.
  HRESULT SetAliasOnError(QRVError* error);
  // Whether the surface has a gap wider than the model resolution.
  bool HasGapInSurface(QRVBody* surface);
  // The folded journal of a surface's shape: a followed cell of the surface that nothing descends from
  // is kept, and only cells of the shape body stay named.
  HRESULT CompleteSurfaceJournal();

  // The road made from a surface given the sheet's thickness, chosen by the surfacic type.
  HRESULT BuildFoldedShapeFromSurface();
  HRESULT BuildFoldedResultFromSurface();
  HRESULT BuildFlatShapeFromSurface();
  HRESULT BuildFlatResultFromSurface();

 protected:
  // The part's thickness, read before any geometry: one that no sheet has fails with its value named.
  static HRESULT CheckPartThickness(const QRVISpecObject_var& feature);

  QRVISmHopper_var Hopper() const { return QRVISmHopper_var(_feature.Get()); }
  // The hopper's class, 0 when it has none; E_FAIL when it cannot be read.
  HRESULT ReadClass(int& hopperClass) const;
  // The update error of a failed shape step, set on the hopper and thrown.
  void ThrowShapeError(HRESULT code, const char* key, int line);
  HRESULT BuildResultFromProfiles(bool folded);
  QRVISpecObject_var ViewObject(int which, const char* view) const;
  // "Hopper", or "FreeFormSurface" for a free-form surface, as the user reads it.
  QRVUnicodeString Alias() const;
  // The junction services, given this view's state: its bodies, levels, fibre, inputs and face lists.
  QRVSmHopperJunction& Junction();
  // The failure as the user reads it: the library's own error it carries, else the input error of the key
  // with the feature's alias.
  HRESULT OwnErrorOr(HRESULT code, const char* key, int line);
  // The base's paired face lists as the junction left them.
  void TakeFaceListsFromJunction();
  // The graph that takes the maps unrolling the wall: the feature's own when no active sheet-metal
  // feature comes before it and it may hold one, else that of the map of the flat sheet face the wall
  // goes on from, else none. E_FAIL when the feature's own cannot be had.
  HRESULT UnfoldMapsGraph(bool ownGraph, QRVCell* flatSheetFace, QRVIMapGraph_var& graph);
  // The connected wall joined to the sheet of the view: thickened and united by the sheet-metal boolean at
  // older levels, else trimmed into the sheet from its skin; junction is what lies between them.
  HRESULT JoinConnectedResult(bool folded, double firstOffset, double secondOffset, QRVTopData* topData,
                              QRVBody*& joined, QRVBody*& second);

  short _level = 1;
  // Read by the shape step of a view, used by its result step.
  double _kFactor = 0.5;
  int _hopperType = 0;
  unsigned char _neutralFiber = 0;
  double _neutralFiberOffset = 0;
  bool _kFactorForcedToZero = false;
  // The tear wire edges of the last folded shape.
  QRVListPtrQRVEdge _tearEdges;

  // The folded shape report of a connected hopper, held back until its junction is made.
  bool _shapeReportReady = true;
  QRVListValQRVBaseUnknown_var _deferredSpecs;
  QRVListValQRVBaseUnknown_var _deferredNoCopySpecs;
  QRVListValQRVUnicodeString _deferredKeys;
  QRVListValQRVUnicodeString _deferredNoCopyKeys;
  std::unique_ptr<QRVKBWJournalList> _deferredJournal;
  // The part bodies that enter the hopper in each view, read by Build for a connected hopper.
  QRVISpecObject_var _foldedInput;
  QRVISpecObject_var _flatInput;
  QRVBody_var _foldedInputBody;
  QRVBody_var _flatInputBody;
  // The junction of this view, with the bodies it made; they go with this build.
  std::unique_ptr<QRVSmHopperJunction> _junction;
  // The last images of the connected anchor edges in the flat shape.
  QRVListPtrQRVCell _cellImages;
  QRVMathPlane _targetPlane;
  short _levelR20 = 1;
};
