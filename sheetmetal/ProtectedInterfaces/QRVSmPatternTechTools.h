// The technological processes of a pattern or a mirror: the processes of the repeated feature (the
// item) made once per instance, each with the cells of its own instance in both views, and the
// processes of earlier features carried through the pattern (a copy per instance, or the copy merged
// into the source process when the first copy touches it).
//
// The cells of an instance are found by generic naming only: the images of a process cell in the
// pattern's shape carry the instance's name as their label, and the pattern's result cells made from
// them are the copy's cells. A hole's or thread's axis per instance is the item's axis moved by the
// instance's motion (the pattern's own motions in its view, the induced slave motions in the other);
// a mirrored one is reflected through the mirroring plane.
//
// The tool is made for one pattern and one element (the item, or the feature whose processes reach
// the pattern), used for one or more processes, and destroyed. Every operation answers 0 on success
// and a negative code on failure unless said otherwise.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalProcess.h"
#include "QRVString.h"

class QRVStmTechnologicalBend;

class QRV_EXPORT QRVSmPatternTechTools {
 public:
  // View codes: 2 folded, 1 flat, 4 undetermined (no base component on the pattern).
  QRVSmPatternTechTools(const QRVISpecObject_var& pattern, const QRVISpecObject_var& element);
  QRVSmPatternTechTools(const QRVSmPatternTechTools&) = delete;
  QRVSmPatternTechTools& operator=(const QRVSmPatternTechTools&) = delete;
  virtual ~QRVSmPatternTechTools();

  // The nodes of the scope whose parents hold the node, then the node itself when it is the scope's.
  virtual HRESULT GetChildrenInScope(QRVBrpObject* node, QRVBrpScope* scope,
                                     QRVListPtrQRVBrpObject& children);
  // The factory path: one new process per instance from a process of the item, appended to the
  // emptied list with one reference each for the caller. No process: success and nothing.
  virtual HRESULT CreateProcessesOfInstances(QRVIStmTechnologicalProcess* process,
                                             QRVListPtrQRVIStmTechnologicalProcess& processes);
  // The modify path. `target` designates the process a joined copy merges into; it comes back null
  // when separate copies were made (appended to the emptied list), unchanged when merged.
  virtual HRESULT PropagateProcessThroughPattern(QRVStmTechnologicalProcess* process,
                                                 QRVStmTechnologicalProcess*& target,
                                                 QRVListPtrQRVIStmTechnologicalProcess& processes,
                                                 bool threadHasFlatCells);
  virtual HRESULT DispatchBendCells(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& firstSupports,
                                    const QRVListPtrQRVCell& secondSupports);
  // Into the other-view lists when `otherView` is set, else into the main lists.
  virtual HRESULT DispatchCellsByView(const QRVListPtrQRVCell& cells, unsigned char& otherView);
  virtual HRESULT DispatchCellsToInstances(const QRVListPtrQRVCell& cells,
                                           std::vector<QRVListPtrQRVCell>& lists, unsigned char& otherView);
  virtual HRESULT TransferNodes(const QRVListPtrQRVBrpObject& nodes, int faceType,
                                std::vector<QRVListPtrQRVCell>& lists, unsigned char& otherView);
  virtual HRESULT TransferNodesToOtherView(const QRVListPtrQRVBrpObject& nodes, int unused,
                                           std::vector<QRVListPtrQRVCell>& lists);
  virtual bool NeedsSeparateFlatCells(const QRVListPtrQRVCell& flatCells);
  virtual HRESULT TransferNodesInView(const QRVListPtrQRVBrpObject& nodes, int faceType,
                                      std::vector<QRVListPtrQRVCell>& lists);
  virtual int ComputePatternView();
  virtual HRESULT ComputeGenerativeMode();
  // Whether an image of a source cell in the pattern's shape shares an edge with the first instance's
  // cell at the same position. E_FAIL (not joined) on empty lists or more source cells than images.
  virtual HRESULT IsFirstCopyJoined(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& firstInstance,
                                    bool& joined);
  virtual HRESULT MapInputCellsToShape(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& mapped);
  virtual HRESULT MapOtherViewCellsToPattern(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& mapped);
  // The flat cells always, the folded ones unless the pattern is flat.
  virtual HRESULT GetProcessCells(QRVStmTechnologicalProcess* process, QRVListPtrQRVCell& folded,
                                  QRVListPtrQRVCell& flat);
  virtual HRESULT GetBendSupports(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& first,
                                  QRVListPtrQRVCell& second);
  virtual HRESULT ClearCellLists(QRVListPtrQRVCell& a, QRVListPtrQRVCell& b, QRVListPtrQRVCell& c,
                                 QRVListPtrQRVCell& d);
  virtual HRESULT MergeBend(QRVStmTechnologicalProcess* source, QRVStmTechnologicalProcess* target);
  virtual HRESULT CopyBend(QRVStmTechnologicalProcess* source, QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT MergeStamp(QRVStmTechnologicalProcess* source, QRVStmTechnologicalProcess* target);
  virtual HRESULT CopyStamp(QRVStmTechnologicalProcess* source,
                            QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT MergeHole(QRVStmTechnologicalProcess* source, QRVStmTechnologicalProcess* target);
  virtual HRESULT MergeCutOut(QRVStmTechnologicalProcess* source, QRVStmTechnologicalProcess* target);
  virtual HRESULT CopyHole(QRVStmTechnologicalProcess* source, QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT CopyCutOut(QRVStmTechnologicalProcess* source,
                             QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT CopyChamfer(QRVStmTechnologicalProcess* source,
                              QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT MergeThread(QRVStmTechnologicalProcess* source, QRVStmTechnologicalProcess* target);
  virtual HRESULT CopyThread(QRVStmTechnologicalProcess* source,
                             QRVListPtrQRVIStmTechnologicalProcess& copies);
  virtual HRESULT ComputeMirrorHoleAxis(QRVStmTechnologicalProcess* hole, bool& joined,
                                        QRVStmTechnologicalProcess* target);
  virtual HRESULT ComputeMirrorThreadAxis(QRVStmTechnologicalProcess* thread, bool& joined,
                                          QRVStmTechnologicalProcess* target);
  virtual void ClearInstanceAxes();
  // Every instance receives every image of the cells.
  virtual HRESULT DispatchCellsToAllInstances(const QRVListPtrQRVCell& cells,
                                              std::vector<QRVListPtrQRVCell>& lists);
  // The per-instance axes from the item's axes; `index` 1 takes the last in-place motion.
  virtual HRESULT ComputeInstanceAxes(const QRVMathPoint& foldedPoint,
                                      const QRVMathDirection& foldedDirection, const QRVMathPoint& flatPoint,
                                      const QRVMathDirection& flatDirection, int index);
  virtual HRESULT ComputeMirrorAxis(const QRVISpecObject_var& sourceContext, const QRVISpecObject_var& target,
                                    const QRVISpecObject_var& targetContext, const QRVMathPoint& foldedPoint,
                                    const QRVMathDirection& foldedDirection, const QRVMathPoint& flatPoint,
                                    const QRVMathDirection& flatDirection, bool joined, int transfoNumber,
                                    bool counterbore);
  virtual HRESULT ComputeRelativeTransformation(const QRVISpecObject_var& other,
                                                QRVMathTransformation& result);
  virtual HRESULT DispatchCutOutCells(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& supports);
  virtual HRESULT GetCutSupports(QRVStmTechnologicalProcess* cut, QRVListPtrQRVCell& supports);
  virtual HRESULT DispatchChamferCells(const QRVListPtrQRVCell& cells);
  // The instances' motions in the other view, appended with their names; the caller deletes them.
  virtual HRESULT ComputeSlaveTransformations(QRVList<QRVString>& names,
                                              QRVList<QRVMathTransformation*>& motions);
  // A body of the item's faces in the view (2 folded, else flat), with the item and its shape there.
  virtual HRESULT ExtractItemBody(int view, QRVISpecObject_var& item, QRVISpecObject_var& shape,
                                  QRVBody_var& body);
  // The node itself when it is a new label outside the pattern's output scope or lies in the element's
  // scopes; else the first such among its parents; null without.
  virtual QRVBrpObject* FindElementNode(QRVBrpObject* node);

  // --- Read access, for the callers and the checks.
  int GetPatternView() const { return _view; }
  int GetInstanceCount() const { return _count; }
  const QRVList<QRVString>& GetInstanceNames() const { return _names; }
  bool IsGenerativeMode() const { return _generative; }
  // The lists of instance i (from 1); empty when not dispatched.
  const QRVListPtrQRVCell& MainCells(int instance) const;
  const QRVListPtrQRVCell& OtherViewCells(int instance) const;
  const QRVListPtrQRVCell& CutSupports(int instance) const;
  // The per-instance axes of one view (2 folded, 1 flat).
  const QRVList<QRVMathPoint>& InstancePoints(int view) const;
  const QRVList<QRVMathDirection>& InstanceDirections(int view) const;
  void GetMirrorAxis(QRVMathPoint& foldedPoint, QRVMathDirection& foldedDirection, QRVMathPoint& flatPoint,
                     QRVMathDirection& flatDirection) const;

 protected:
  // The build type of the pattern: 1 when it cannot be read.
  int BuildType() const;
  // The instance list of a naming label; null when it names no instance.
  QRVListPtrQRVCell* ListOfLabel(const char* label, std::vector<QRVListPtrQRVCell>& lists) const;
  void EnsureArray(std::vector<QRVListPtrQRVCell>& lists) const;
  // The same-label cells of the cells, from one result into another (features or scopes).
  static void SameLabel(const QRVListPtrQRVCell& cells, QRVBaseUnknown* from, QRVBaseUnknown* to,
                        QRVListPtrQRVCell& out);
  // Each cell of the list replaced by its same-label cells from the pattern's shape in its view into
  // its output in the other view.
  void MapToOtherView(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& out) const;
  // The pattern's and the element's (or its last generated feature's) storages in a view.
  QRVISpecObject_var ScopeElement() const;

  QRVISpecObject_var _pattern;
  QRVISpecObject_var _patternOutput;  // in V
  QRVISpecObject_var _patternShape;   // in V
  QRVISpecObject_var _element;
  QRVList<QRVString> _names;
  int _count = 0;
  std::vector<QRVListPtrQRVCell> _otherView, _main, _firstSupports, _secondSupports, _cutSupports;
  QRVList<QRVMathPoint> _foldedPoints, _flatPoints;
  QRVList<QRVMathDirection> _foldedDirections, _flatDirections;
  QRVMathPoint _mirrorFoldedPoint, _mirrorFlatPoint;
  QRVMathDirection _mirrorFoldedDirection{1, 0, 0}, _mirrorFlatDirection{1, 0, 0};
  // Scopes in V.
  QRVBrpScope* _elementOutputScope = nullptr;
  QRVBrpScope* _elementShapeScope = nullptr;
  QRVBrpScope* _patternShapeScope = nullptr;
  QRVBrpScope* _patternOutputScope = nullptr;
  QRVBrpScope* _patternInputScope = nullptr;
  QRVISpecObject_var _patternInput;
  // Specifications and scopes in V'.
  QRVISpecObject_var _patternInputOther;
  QRVISpecObject_var _patternOutputOther;
  QRVISpecObject_var _patternShapeOther;
  QRVBrpScope* _elementOutputScopeOther = nullptr;
  QRVBrpScope* _elementShapeScopeOther = nullptr;
  QRVBrpScope* _patternOutputScopeOther = nullptr;
  QRVBrpScope* _patternShapeScopeOther = nullptr;
  int _view = 4;
  bool _generative = false;
};
