// The worker of one view build of a cut-out. In the view where the cut-out was created (its design
// view) the shape is computed from the profile on the skin of the sheet; the other view maps that shape
// across. The basic context then rebuilds the sheet from the cut skin through the thickness.
//
// A caller constructs it, may set the preview or edition context, runs Initialize, Build and
// SetProcReport, each only when the one before succeeded, and destroys it.
#pragma once

#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVIContainer.h"
#include "QRVICutOut.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRVGeoFactory;
class QRVSmCutOutNewOperator;
class QRVSmCutOutOperator;
class QRVSmSaveNKBW;
class QRVSmTrimByThick;
class QRVSurface;
class QRVPlane;
struct QRVTopData;

class QRV_EXPORT QRVSmCutOutBaseBuild {
 public:
  QRVSmCutOutBaseBuild(const QRVIContainer_var& container, QRVICutOut* cutOut, const char* extensionName);
  QRVSmCutOutBaseBuild(const QRVSmCutOutBaseBuild&) = delete;
  QRVSmCutOutBaseBuild& operator=(const QRVSmCutOutBaseBuild&) = delete;
  virtual ~QRVSmCutOutBaseBuild();

  virtual HRESULT BuildDualShapeInBasicContext();
  virtual HRESULT BuildDualShapeInAdvancedContext();
  virtual bool IsFoldedExtension() const { return true; }
  virtual bool IsUnFoldedExtension() const { return true; }
  virtual HRESULT GetShapeNewOperator(QRVSmCutOutNewOperator*& created, QRVTopData& topData,
                                      QRVBody* profile);
  virtual void AddSoftwareModifications(QRVSoftwareConfiguration*) {}
  virtual bool IsLaunchErrorForVolumeSplit() const { return false; }
  virtual HRESULT LaunchErrorForVolumeSplit() { return S_OK; }

  HRESULT Initialize();
  HRESULT Build();
  HRESULT BuildShape();
  HRESULT BuildInBasicContext();
  HRESULT BuildInAdvancedContext();
  HRESULT BuildShapeInAdvancedContext();
  // The shells of the advanced shape turned about; the shape stays as it was when they cannot be.
  HRESULT ReOrientShells();
  // The fold/unfold transformations of the sheet given to the faces of the advanced shape.
  HRESULT AddTransformationToShape();
  // The side arrow of the advanced shape.
  HRESULT ManageSideArrow();
  // The side arrow of the index from 1, oriented by the cut-out's side: 0, or 2 when there is none.
  short GetSide(const int& index, QRVMathPoint* point, QRVMathDirection* direction) const;
  // The side arrow of an open profile on the skin, at the given point of the profile or at its first
  // vertex: the skin's normal crossed with the profile's tangent, reversed for the side 1. Answers the
  // cut-out's side once a direction is written, 2 otherwise.
  short GetSideOld(QRVBody* profile, QRVMathPoint* at, QRVMathPoint* point, QRVMathDirection* direction);
  HRESULT NewBuildShapeInBasicContext();
  HRESULT BuildShapeInBasicContext();
  HRESULT SetProcReport();

  HRESULT SetProfile();
  HRESULT SetDirection();
  HRESULT SetSide();
  HRESULT SetStartLimit();
  HRESULT SetEndLimit();
  HRESULT ReverseDirection();
  HRESULT ReverseSide();
  HRESULT SetSplitContext(unsigned char split);

  HRESULT ExtractSkin();
  bool AdaptImpactedSkinWithProfile(QRVFace_var& face);
  void UpdateExtractBody();
  HRESULT WeAreInFaceFaceConfusion() const { return _faceConfusion == 1 ? S_OK : E_FAIL; }
  void ActivePreviewContext() { _preview = 1; }
  void ActiveEditionContext() { _edition = 1; }

  HRESULT SetShapeProcReport(QRVISpecObject_var& shapeFeature);
  HRESULT SetResultProcReport(const QRVISpecObject_var& shapeFeature);
  HRESULT SpecialProcReport();
  void SetJournal();
  static void RecursiveManageJournal(QRVKBWJournalList* journal);
  void InsertJournal(QRVKBWJournalList* journal, std::unique_ptr<QRVKBWJournalList>& target);

  HRESULT CompareVolumeBeforeAndAfterCutOut();
  void AddWarningForTubeThroughNonPlanerFace();
  void RemoveWarning();
  HRESULT CheckTargetBody() const;

  HRESULT GetSketchProfileData(const QRVISpecObject_var& profile, bool& sketch, QRVSurface** surface,
                               QRVPlane** plane, bool geometry);
  HRESULT GetTargetOfPoseSur(const QRVISpecObject_var& sourceSpec, const QRVBody_var& sourceBody,
                             const QRVISpecObject_var& targetSpec, QRVBody_var& target) const;
  HRESULT IsNecessaryToCallExtrapol() const;
  HRESULT CallExtrapolOpenWireOnShellIfNecessary();
  HRESULT CheckShapeBodyAfterMapping() const;

  QRVBody* GetExtractBody() const { return _extract; }
  QRVBody* GetMinimalExtractBody() const { return _minimalExtract; }
  QRVBody* GetSecondExtractBody() const { return _secondExtract; }
  QRVBody* GetMinimalSecondExtractBody() const { return _minimalSecondExtract; }
  QRVBody* GetExtrudeBody() const { return _extrude; }
  QRVBody* GetProfileBody() const { return _profile.Get(); }
  // Null, and cleared, once the shape body has gone.
  QRVBody* GetShapeBody() {
    if (_shape && _shape->IsNull()) _shape = nullptr;
    return _shape;
  }
  QRVBody* GetResultBody() const { return _result; }
  void GetBody3D(QRVBody_var& body) const;
  short GetCurrentLevel() const { return _level; }
  int GetNbCuttingDomain() const { return _cuttingDomains; }
  unsigned char GetSideArrowShow() const { return _sideArrowShown; }
  unsigned char ResultingBodyIsAnEllipse() const { return _ellipse; }
  unsigned char AmbiguityCanBeSolve() const { return _ambiguitySolvable; }
  unsigned char ConfusionZoneDetected() const { return _confusionZone; }
  int GetShapeRoad() const { return _shapeRoad; }
  const QRVMathVector& GetDirection() const { return _direction; }
  short GetSide() const { return _side; }
  unsigned char IsSplitContext() const { return _split; }
  unsigned char AreTrickyCellsAccepted() const { return _trickyAccepted; }

 protected:
  // The view of this extension and the other one.
  const char* OwnView() const;
  const char* OtherView() const;
  // Whether this extension builds the view the cut-out was designed in.
  bool IsDesignView() const;
  QRVString DesignView() const;
  QRVISpecObject_var ViewFeature(const char* view, int role) const;
  HRESULT SetLimit(int index);
  HRESULT CheckProfileSelfIntersection();
  HRESULT IsProfileValid();
  // The other view maps the design view's shape by the given road, never for a preview.
  HRESULT StartDualShape(HRESULT (QRVSmCutOutBaseBuild::*road)());
  // The design view reads the limits, checks the profile (its self-intersections only when asked) and
  // opens the shape's journal.
  HRESULT StartDesignShape(bool checkSelfIntersection);
  HRESULT ReadConfiguration();
  // Whether the levels of the feature ask for the advanced new operator and its rules.
  bool UsesAdvancedOperator() const;
  void MarkShapeKeptByTheTrim();
  HRESULT CutSkinByThickness(std::unique_ptr<QRVSmTrimByThick>& trim);
  static bool IsCutOutFailure(HRESULT code);
  HRESULT MinimalSkins();
  QRVBody* ExtractSecondSkin(QRVBody* skin);
  HRESULT AddSickFeature(const QRVListValQRVISpecObject_var& selections);
  HRESULT ExtractWholeSkin(int side, QRVBody*& skin);
  HRESULT ExtractSupportFeatureSkin(const QRVISpecObject_var& supportShape, int faceType);
  HRESULT ExtractSelectedSkin(const QRVListValQRVISpecObject_var& supports);
  void CheckShapeForConfusion();
  HRESULT SupportsInTarget(const QRVListValQRVISpecObject_var& supports, const QRVISpecObject_var& sourceSpec,
                           const QRVISpecObject_var& targetSpec);
  HRESULT ReduceDualSource(bool withSupports);
  // Repairs of the mapped shape, in this order at the end of the basic dual road.
  HRESULT SuppressDegeneratedVertexIfNecessary(QRVBody* body, QRVKBWJournalList* journal,
                                               const QRVISpecObject_var& sourceSpec,
                                               const QRVISpecObject_var& targetSpec);
  HRESULT BuildListOfDomainFromListOfCells(QRVBody* body, QRVKBWJournalList* journal,
                                           QRVListPtrQRVDomain& wires, QRVListPtrQRVDomain& shells,
                                           const QRVISpecObject_var& sourceSpec,
                                           const QRVISpecObject_var& targetSpec);
  HRESULT FindLinkedCell(const QRVCell_var& cell, QRVCell_var& linked, const QRVISpecObject_var& sourceSpec,
                         const QRVISpecObject_var& targetSpec) const;
  void IsItNecessaryToDisassemble(QRVBody_var& body);
  void FindTearingVerices(const QRVBody_var& body, QRVListPtrQRVCell& vertices) const;
  void CleanLyingOnIfNecessary();
  HRESULT MapOtherShape(short mode);
  void RemoveFromFactory(QRVBody*& body, int mode = 1);
  // A body of this build's own steps, removed from the factory with the worker.
  QRVBody* Intermediate(QRVBody* body);

  struct Limit {
    int type = 0;
    double value = 0;
    QRVBaseUnknown_var element;
    QRVListPtrQRVCell cells;
    QRVBody_var body;
    int propagation = 0;
  };
  static void GiveLimit(QRVSmCutOutNewOperator& shaper, int which, const Limit& limit);
  static void GiveLimit(QRVSmCutOutOperator& shaper, int which, const Limit& limit);

  QRVICutOut_var _cutOut;
  QRVISpecObject_var _spec;
  QRVSoftwareConfiguration_var _configuration;
  short _level = -1;
  short _levelR207 = -1;
  short _levelR20 = -1;
  QRVBody_var _profile;
  QRVBody* _input = nullptr;
  QRVBody_var _extractHeld;
  QRVBody* _extract = nullptr;
  QRVBody* _minimalExtract = nullptr;
  QRVBody* _extrude = nullptr;
  QRVBody* _shape = nullptr;
  QRVBody_var _otherShape;
  QRVBody* _result = nullptr;
  QRVBody* _secondExtract = nullptr;
  QRVBody* _minimalSecondExtract = nullptr;
  QRVBody* _adaptedSkin = nullptr;
  short _adaptedSkinInUse = 0;
  QRVGeoFactory* _factory = nullptr;
  QRVBody_var _dualSource;
  QRVBody_var _dualTarget;
  std::unique_ptr<QRVKBWJournalList> _shapeJournal;
  std::unique_ptr<QRVKBWJournalList> _resultJournal;
  QRVString _extensionName;
  bool _hasExtensionName = false;
  QRVIContainer_var _container;
  int _configurationCreated = 0;
  QRVISpecObject_var _inputFeature;
  QRVISpecObject_var _resultFeature;
  QRVISpecObject_var _otherShapeFeature;
  unsigned char _preview = 0;
  unsigned char _edition = 0;
  double _resolution = -1.0;
  double _thickness = -1.0;
  QRVMathVector _direction{1, 0, 0};
  short _side = 0;
  unsigned char _sideArrowShown = 0;
  Limit _start, _end;
  int _cuttingDomains = 0;
  QRVList<QRVMathPoint> _sidePoints;
  QRVList<QRVMathVector> _sideDirections;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
  unsigned char _targetRetry = 0;
  unsigned char _confusionZone = 0;
  unsigned char _ambiguitySolvable = 0;
  unsigned char _trickyAccepted = 0;
  unsigned char _ellipse = 0;
  int _shapeRoad = 0;
  unsigned char _split = 0;
  short _faceConfusion = 0;
  std::vector<QRVBody*> _intermediates;
  // The skin faces of the trim by 3D's result, paired and alone, typed on the result feature.
  QRVListPtrQRVFace _bottomFaces, _topFaces, _aloneBottomFaces, _aloneTopFaces;
};

// The build worker of the cut-out's two extensions.
class QRV_EXPORT QRVSmCutOutBuild : public QRVSmCutOutBaseBuild {
 public:
  using QRVSmCutOutBaseBuild::QRVSmCutOutBaseBuild;
  bool IsFoldedExtension() const override;
  bool IsUnFoldedExtension() const override;
};
