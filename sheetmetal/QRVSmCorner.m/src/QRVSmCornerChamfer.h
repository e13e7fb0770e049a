// The shape builder that rounded corners and corner chamfers share. One builder serves one view build
// (or one preview) of one feature: in the feature's definition view (the master) an operator computes
// the shape of the corners on the skin of the sheet; in the other view (the slave) the master's shape is
// carried over, its wires mapped and its faces rebuilt with their journal rewritten from the master's
// cells. Either way the shape is then thickened into the sheet and reported.
//
// A concrete builder supplies the feature's attributes and edges, the operator, the kind of thickening
// and the journal options. The builder owns its two journals until it hands them to a procedural
// report; the skin, shape and result bodies belong to the geometry factory and are removed from it
// when a step fails.
#pragma once

#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVGeometry.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVList.h"
#include "QRVNaming.h"
#include "QRVString.h"
#include "QRVVertex.h"

class QRVKBWJournalList;
class QRVKBWJournalInfo;
#include "QRVSoftwareConfiguration.h"
class QRVSmCornerChamferOperator;
struct QRVTopData;

QRV_HANDLE(QRVEdgeDomain);
QRV_LIST_VAL(QRVString);

class QRV_EXPORT QRVSmCornerChamfer {
 public:
  QRVSmCornerChamfer(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view);
  QRVSmCornerChamfer(const QRVSmCornerChamfer&) = delete;
  QRVSmCornerChamfer& operator=(const QRVSmCornerChamfer&) = delete;
  virtual ~QRVSmCornerChamfer();

  // Factory, thickness, configuration, inputs of both views, master or slave, edges and skin. Runs
  // once; a second call succeeds at once.
  virtual HRESULT Initialize();
  // The feature's attributes and edges (RetrieveEdges).
  virtual HRESULT RetrieveInputAttributes() = 0;

  // Shape, thickening and reports.
  HRESULT Build();
  // The shape in the view being built: the operator's in the master, the carried shape in the slave.
  virtual HRESULT BuildShape();
  // The procedural reports of the shape and of the result; the first failure of the two, else that of
  // storing the configuration.
  HRESULT SetProcReport();

  // The preview computes the shape in the definition view only and leaves no journal behind.
  void ActivePreviewContext() { _preview = 1; }
  // The one edge that a preview set up before Initialize treats.
  void SetEdgeForPreview(QRVISpecObject_var& edge) { _previewEdge = edge; }
  QRVBody_var GetShapeBody() const { return _shapeBody; }
  void GetEgdesAndVertexForPreview(QRVVertex_var& vertex, QRVEdge_var& edge1, QRVEdge_var& edge2) const;

  QRVBody_var GetResultBody() const { return _resultBody; }
  QRVBody_var GetSkinBody() const { return _skinBody; }
  const QRVListPtrQRVEdge& GetEdges() const { return _edges; }
  unsigned char IsSlave() const { return _slave; }
  short GetLevel() const { return _level; }

 protected:
  virtual HRESULT StoreConfiguration();
  // Hooks kept for the view builds' slot order; both succeed and no builder overrides them.
  virtual HRESULT ManageLiveBodyAttribute() { return 0; }
  virtual HRESULT ReportGraphicProperties() { return 0; }
  // The simplified trim by thickness around the corner: on unless switched off or the level is older;
  // an edge check that finds the shape's edges on more than one face switches it off.
  virtual HRESULT ManageSimplifyTrimByThickActivation();
  virtual HRESULT ManageSimplifyTrimByThickRestriction(unsigned char keep);
  // The feature's edge specifications.
  virtual HRESULT GetListOfEdges(QRVListValQRVISpecObject_var& edges) = 0;
  // How the shape meets the sheet: trim by thickness, trim by 3D, sewing of the skin, or not at all.
  virtual HRESULT GetThickOperator(QRVSmThickOperatorType& kind) const = 0;
  virtual HRESULT RetrieveConfig();
  // The edges (cells) that the edge specifications designate, in their order.
  virtual HRESULT RetrieveEdges();
  // Whether the skin extraction's journal goes into the shape journal, and whether removing the skin
  // reports its cells deleted.
  virtual HRESULT IsExtractSkinJournalNeeded(unsigned char& needed) = 0;
  virtual HRESULT IsRemoveExtractSkinJournalNeeded(unsigned char& needed) = 0;

  // The shape in the slave view: wires mapped from the master's shape, faces rebuilt by the operator.
  virtual HRESULT BuildSlaveShape();
  virtual HRESULT BuildSlaveShapeFace(const QRVBody_var& shells);
  virtual HRESULT BuildSlaveShapeWire(const QRVBody_var& wires);
  // Whether slave wires are mapped one by one, each onto the faces of this view that carry the labels of
  // the faces it lies on, or all at once onto the skin.
  virtual HRESULT IsMapDomainByDomain(unsigned char& byDomain) = 0;

  // The edges of a shell of the shape with the side each keeps and the skin shell it lies on.
  virtual HRESULT GetEdgesSidesFromShell(const QRVShell_var& shell, short factor,
                                         const QRVListPtrQRVShell& skinShells, QRVListPtrQRVEdge& edges,
                                         QRVRawCollint& sides, QRVListPtrQRVShell& shells,
                                         unsigned char& keep);
  // The operator that computes the shape on the given edges; the caller owns it.
  virtual QRVSmCornerChamferOperator* CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) = 0;

  // Services of the concrete builders.
  HRESULT GetGeoFactoryAndThickness();
  // In the slave view the shape's cells come from the master's: creations become modifications.
  void SetJournal();
  void ChangeCreationToModification(QRVKBWJournalList* journal);
  // Appends the journal to the target (made on the configuration when empty), which takes it.
  void InsertJournal(QRVKBWJournalList* journal, QRVKBWJournalList** target);
  HRESULT SetShapeProcReport(QRVISpecObject_var& shapeSpec);
  HRESULT SetResultProcReport(const QRVISpecObject_var& shapeSpec);
  // Steps of the flow.
  HRESULT ReadInputs();
  void ReadViewObjects();
  HRESULT AppendEdgesOf(const QRVISpecObject_var& spec);
  HRESULT BuildMasterShape();
  HRESULT RunOperator(QRVSmCornerChamferOperator& op, int& run);
  // In diagnosis, whether the master build recorded a faulty edge on the feature.
  bool MasterHasFaultyEdges() const;
  HRESULT Thicken();
  // Removes the body from the factory and forgets it.
  void RemoveBody(QRVBody_var& body, int mode = 1);
  // After a failure: no skin, shape or result body in the factory and no journal.
  void DropBuild();

  // Thickening.
  HRESULT ExtractSkin();
  HRESULT RemoveExtractSkin();
  HRESULT TrimByThick();
  HRESULT TrimBy3D();
  HRESULT SewSkin();
  HRESULT GetEdgesSides(QRVListPtrQRVEdge& edges, QRVRawCollint& sides, QRVListPtrQRVShell& shells,
                        unsigned char& keep);
  HRESULT GetEdgesSidesFromWire(const QRVEdgeDomain_var& wire, short factor,
                                const QRVListPtrQRVShell& skinShells, QRVListPtrQRVEdge& edges,
                                QRVRawCollint& sides, QRVListPtrQRVShell& shells, unsigned char& keep);
  HRESULT GetShellFromBody(QRVBody* body, QRVListPtrQRVShell& shells);
  void ModifyJournalForSimplifyCornerFace();

  // Shape in the slave view.
  HRESULT DisconnectBody(QRVBody* body, QRVBody** wires, QRVBody** shells);
  HRESULT ComputeBodyForMapping(QRVWire_var wire, QRVBody_var& mapBody, QRVBody_var& supportBody);
  HRESULT MapBodyWire(const QRVBody_var& body, const QRVBody_var& target);
  HRESULT RetrieveConcaveSupportEdgesInCurrentView(QRVListPtrQRVEdge& masterEdges,
                                                   QRVListPtrQRVEdge& slaveEdges);
  HRESULT RetrieveSupportEdgesInCurrentView(const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& masterEdges,
                                            QRVListPtrQRVEdge& slaveEdges);

  // Journal of the slave faces.
  HRESULT ManageSlaveShapeFaceJournal(QRVKBWJournalList*& journal, const QRVListPtrQRVEdge& masterEdges,
                                      const QRVListPtrQRVEdge& slaveEdges, QRVBody_var& result);
  HRESULT GetFacesForEdges(QRVBody* body, const QRVListPtrQRVEdge& edges, QRVListPtrQRVShell& shells);
  HRESULT InitManageForEdges(QRVBody_var& slaveBody);
  HRESULT InitManageForFaces(int shellIndex, const QRVListPtrQRVCell& masterFaces,
                             const QRVListPtrQRVCell& slaveFaces);
  HRESULT RechercheBordLibre(const QRVBody_var& body, const QRVShell_var& shell,
                             QRVListPtrQRVGeometry& edges) const;
  void ScanItemsInJournal(QRVKBWJournalList* from, QRVKBWJournalList* to);
  HRESULT GetCellsInDualShape(const QRVKBWJournalInfo* info, const QRVListPtrQRVGeometry& firstCells,
                              const QRVListPtrQRVGeometry& lastCells, QRVListPtrQRVGeometry& dualCells,
                              unsigned char& found);
  void CleanManageForEdges();
  void CleanManageForFaces();

  QRVIZLPBaseComponent_var _feature;
  QRVISpecObject_var _featureSpec;
  QRVISpecObject_var _builtViewInput;
  QRVISpecObject_var _otherViewInput;
  QRVISpecObject_var _resultSpec;
  QRVISpecObject_var _otherViewShape;
  QRVISpecObject_var _definitionViewInput;
  QRVISpecObject_var _nonDefinitionViewInput;
  QRVBody_var _builtViewInputBody;
  QRVBody_var _otherViewInputBody;
  QRVBody_var _skinBody;
  QRVBody_var _shapeBody;
  QRVBody_var _otherViewShapeBody;
  QRVBody_var _resultBody;
  QRVListPtrQRVFace _bottomLinkedFaces;
  QRVListPtrQRVFace _topLinkedFaces;
  QRVListPtrQRVFace _bottomFacesNotLinked;
  QRVListPtrQRVFace _topFacesNotLinked;
  QRVListPtrQRVEdge _edges;
  double _thickness = -1.0;
  QRVSoftwareConfiguration_var _configuration;
  QRVGeoFactory_var _factory;
  QRVISpecObject_var _previewEdge;
  QRVKBWJournalList* _shapeJournal = nullptr;
  QRVKBWJournalList* _resultJournal = nullptr;
  QRVZLPVueDefinitions _view;
  unsigned char _slave = 0;
  int _newConfiguration = 0;
  unsigned char _preview = 0;
  unsigned char _initialized = 0;
  short _level = -1;
  unsigned char _simplify = 1;
  unsigned char _simplifyAllowed = 1;
  QRVVertex_var _previewVertex;
  QRVEdge_var _previewEdge1;
  QRVEdge_var _previewEdge2;
  // The first skin face bounding a skin edge under the shape, while the edge sides are searched.
  QRVCell* _firstBoundingFace = nullptr;

  // Tables that relate master and slave cells while the slave faces' journal is rewritten. Shell indexes
  // start at 1; an entry of the per-shell tables may be none.
  QRVListPtrQRVGeometry _slaveBorderEdges;
  QRVRawCollint _slaveBorderShellIndexes;
  QRVListPtrQRVShell _masterShells;
  QRVListPtrQRVShell _slaveShells;
  int _masterShellCount = 0;
  int _slaveShellCount = 0;
  std::vector<std::unique_ptr<QRVListPtrQRVGeometry>> _masterBorderEdges;
  std::vector<std::vector<std::unique_ptr<QRVListValQRVString>>> _masterBorderLabels;
  QRVListPtrQRVGeometry _slaveFaces;
  QRVRawCollint _slaveFaceShellIndexes;
  std::vector<std::unique_ptr<QRVListPtrQRVGeometry>> _masterFaces;
  std::vector<std::vector<std::unique_ptr<QRVListPtrQRVGeometry>>> _correspondingFaces;
  QRVBrpScope* _masterShapeScope = nullptr;
  QRVBrpScope* _masterInputScope = nullptr;

  // Level of the corner's own software modification; set by the rounded-corner builder only.
  unsigned short _cornerLevel = 0;
};
