// The build of a 3D hole in one view. In the view where the hole was drawn it revolves the half section
// between the hole's limits into a closed cutting shape kept inside the sheet, attaches the feature's
// fold/unfold transformation to it and trims the sheet by it; in the other view it carries that shape
// over (mapped, or rebuilt undeformed at the mapped centre) and trims the same way. No boolean of the
// part is made: the trim by 3D works near the hole only.
//
// Calling order: constructor, optionally ActivePreviewContext, Initialize, Build, SetProcReport; each
// step runs only when the previous one succeeded. A preview runs Initialize and BuildShape only, to have
// the hole's depth parameter valuated.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICkeParm.h"
#include "QRVISmHole3D.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"
#include "QRVString.h"

class QRVGeometry;
class QRVCell;
class QRVSmSaveNKBW;
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmHole3D {
 public:
  // The extension being built: "QRVSm_Hole3D_ExtFD" or "QRVSm_Hole3D_ExtFP", bare or qualified by their
  // catalogue "@QRVSmNewCatalogueExtensions.feat"; null for none.
  QRVSmHole3D(const QRVISmHole3D_var& hole, const char* extensionId);
  virtual ~QRVSmHole3D();
  QRVSmHole3D(const QRVSmHole3D&) = delete;
  QRVSmHole3D& operator=(const QRVSmHole3D&) = delete;

  void ActivePreviewContext();
  HRESULT Initialize();
  // The cutting shape of this view.
  HRESULT BuildShape();
  // BuildShape, the transformation in the creation view, then the trim of the sheet.
  HRESULT Build();
  // The shape and result reports of this view, and the configuration when this build made it.
  HRESULT SetProcReport();
  // The cutting shape of the view that is not the creation view.
  virtual HRESULT BuildDualShape();

  // What the build made, for the callers that look at it; owned by the factory.
  QRVBody* GetCuttingShape() const { return _cuttingShape; }
  QRVBody* GetTrimResult() const { return _trimResult; }
  // True when this build is that of the view where the hole was drawn.
  bool IsCreationViewBuild() const;

  static bool IsHole3DExtFD(const char* extensionId);
  static bool IsHole3DExtFP(const char* extensionId);

  // The operator's run on the profile about the axis between the hole's limits (QRVSmHole3DLimits): the
  // cutting shape and its journal, and the depth written into the hole's depth parameter. Used in the
  // creation view and, for an undeformed hole, in the other view on the moved profile.
  HRESULT BuildOperatorForShape(const QRVBody_var& inputBody, const QRVBody_var& profileBody,
                                const QRVMathPoint& origin, const QRVMathDirection& direction);

 protected:
  HRESULT AddTransformationToShape();
  HRESULT IsValidCuttingShapeForHole3D() const;
  // The other view.
  QRVBody* ApplyTransformationToBody(QRVBody* body, const QRVMathTransformation& transformation);
  HRESULT CheckNonDeformedHoleInDualView(QRVBody* movedProfile, const QRVISpecObject_var& creationInput,
                                         const QRVISpecObject_var& currentInput);
  void SetJournal();

  HRESULT BuildMainShape();
  // Whether the body lays down on the input body of this view.
  bool IsAssociative(const QRVBody_var& sketchBody);
  HRESULT RetrieveProfileBody(QRVBody_var& profileBody);
  HRESULT SetShapeProcReport(QRVISpecObject_var& shapeFeature);
  HRESULT SetResultProcReport(const QRVISpecObject_var& shapeFeature);
  // "MfDefault3DView" or "MfUnfoldedView" for this extension, and the remaining one.
  const char* CurrentView() const;
  const char* OtherView() const;
  QRVUnicodeString CreationView() const;
  void ReplaceDebugSaver(const char* name);

  QRVISmHole3D_var _hole;
  QRVISpecObject_var _feature;
  QRVBody* _cuttingShape = nullptr;
  QRVBody_var _otherShape;
  QRVBody* _trimResult = nullptr;
  QRVBody_var _inputBody;
  QRVSoftwareConfiguration_var _configuration;
  short _level = -1;
  QRVBody_var _creationInputBody;
  std::unique_ptr<QRVKBWJournalList> _shapeJournal;
  std::unique_ptr<QRVKBWJournalList> _mainJournal;
  QRVString _extensionId;
  bool _hasExtensionId = false;
  int _newConfiguration = 0;
  QRVISpecObject_var _inputFeature;
  QRVISpecObject_var _resultFeature;
  QRVISpecObject_var _otherShapeFeature;
  bool _preview = false;
  double _resolution = -1.0;
  double _thickness = -1.0;
  QRVListPtrQRVFace _resultBottomFaces, _resultTopFaces, _initialBottomFaces, _initialTopFaces;
  QRVGeoFactory* _factory = nullptr;
  std::unique_ptr<QRVSmSaveNKBW> _debugSaver;
  bool _mappedOnStamp = false;
};
