// The shape builder of the corner chamfer. On thickness edges (edge mode 2) the common flow of the base
// builds the shape with a corner chamfer operator. On ordinary edges of the solid (edge mode 1) each
// selected edge is an edge set with the faces of its reference side, and a dynamic chamfer makes the
// strip of chamfer faces that is then trimmed into the sheet or sewn onto it.
//
// In the view where the chamfer is defined (the master) the strip is computed and its journal left in
// the feature's build transaction under "SmChamfer". In the other view (the slave) the strip is either
// mapped from the master's, or computed again on the corresponding edges, checked against the faces
// the master's strip lies on, trimmed where it runs further, and its journal rewritten so that its new
// cells descend from the master's.
#pragma once

#include <memory>
#include <vector>

#include "QRVHybSplit.h"
#include "QRVIBuildTransaction.h"
#include "QRVISmChamfer.h"
#include "QRVSelections.h"
#include "QRVSmCornerChamfer.h"

class QRVKBWJournalList;
class QRVSmBody;
class QRVSmChamferJournalData;

class QRV_EXPORT QRVSmChamfer : public QRVSmCornerChamfer {
 public:
  QRVSmChamfer(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view);
  ~QRVSmChamfer() override;

  HRESULT Initialize() override;
  HRESULT RetrieveInputAttributes() override;
  HRESULT BuildShape() override;

  // Environment switch "QRVSmChamferSlaveShapeWithMapping": the slave maps the master's strip rather
  // than computing its own. Read once per process.
  static bool SlaveShapeWithMappingSwitch();
  // The switch is on and the propagation is 1.
  unsigned char IsSlaveShapeWithMapping() const;

  int GetEdgeMode() const { return _edgeMode; }
  int GetEdgeSetCount() const { return _edgeSetCount; }
  const QRVListPtrQRVFace* GetMasterReferenceFaces(int set) const;
  const QRVListPtrQRVEdge* GetSlaveEdges(int set) const;
  const QRVListPtrQRVFace* GetSlaveReferenceFaces(int set) const;

 protected:
  HRESULT GetListOfEdges(QRVListValQRVISpecObject_var& edges) override;
  HRESULT GetThickOperator(QRVSmThickOperatorType& kind) const override;
  HRESULT RetrieveConfig() override;
  HRESULT RetrieveEdges() override;
  HRESULT IsExtractSkinJournalNeeded(unsigned char& needed) override;
  HRESULT IsRemoveExtractSkinJournalNeeded(unsigned char& needed) override;
  HRESULT IsMapDomainByDomain(unsigned char& byDomain) override;
  QRVSmCornerChamferOperator* CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) override;
  virtual void RestorMemory();

  HRESULT RetrieveType();
  HRESULT RetrieveLengthes();
  HRESULT RetrieveReverse();
  HRESULT RetrieveEdgeSet(QRVIMfBRep& selection, QRVListPtrQRVEdge& edges) const;
  HRESULT RetrieveReferenceFaces(QRVIMfBRep& selection, QRVListPtrQRVFace& faces) const;

  // Master.
  HRESULT BuildMasterEdgeShape();
  void KeepJournalForSlave();
  HRESULT InitializeBuildTransaction();
  QRVIBuildTransaction_var BuildTransaction() const;

  // Slave.
  HRESULT RetrieveSlaveEdges();
  HRESULT BuildSlaveEdgeShape();
  HRESULT MapMasterShape();
  HRESULT ValidShape(unsigned char& valid);
  HRESULT GetSupportFaces(QRVBody* body, QRVBody* shape, QRVListPtrQRVFace& faces) const;
  HRESULT RelimitSlaveShape();
  HRESULT RelimitShapeAtVtx(const QRVVertex_var& vertex);
  QRVEdge* SheetEdgeAt(QRVVertex& vertex) const;
  QRVMathVector OrientedNormal(QRVSmBody& sheet, QRVFace* face, const QRVMathPoint& point) const;
  void SectionAcross(const QRVMathPoint& point, const QRVMathVector& first, const QRVMathVector& second,
                     double d, QRVBody_var& skin, QRVBody_var& section);
  HRESULT ReferencePoint(QRVMathPoint& point);
  bool KeepsReferenceFaces(QRVBody* trimmed) const;
  QRVBody_var MapVertex(QRVVertex* vertex);
  HRESULT GetCandiatesVertexForMapping(int mode, QRVListPtrQRVCell& vertices) const;
  QRVBody_var TrimShellShell(QRVTopData* topData, QRVBody* shell, QRVBody* tool, QRVHybSelectionMode mode);
  void FormatSlaveShapeJournal();
  HRESULT FindNewFatherElements(QRVKBWJournalList* masterJournal, QRVKBWJournalList* ownJournal,
                                const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& fathers);
  unsigned char IsFormatSlaveShapeJournal() const;
  HRESULT EndBuildTransaction();

  // Level gates.
  bool UsesEdgeSets() const;
  bool ChoosesReferenceSideByFaceType() const;

  QRVISmChamfer_var _chamfer;
  short _chamferLevel = 0;
  int _chamferType = 0;
  int _edgeMode = 0;
  double _firstLength = 10.0;
  double _secondLength = 10.0;
  double _angle = 45.0;
  unsigned char _reverse = 0;
  int _propagation = 1;
  int _edgeSetCount = 0;
  // One entry per edge set, or none at all when the base's edge list is used.
  std::vector<std::unique_ptr<QRVListPtrQRVEdge>> _masterEdgeSets;
  std::vector<std::unique_ptr<QRVListPtrQRVFace>> _masterReferenceFaces;
  std::vector<std::unique_ptr<QRVListPtrQRVEdge>> _slaveEdgeSets;
  std::vector<std::unique_ptr<QRVListPtrQRVFace>> _slaveReferenceFaces;
  // The arrays lent to an edge-set operator while it lives.
  std::vector<QRVListPtrQRVEdge*> _lentEdgeSets;
  std::vector<QRVListPtrQRVFace*> _lentFaceSets;
};
