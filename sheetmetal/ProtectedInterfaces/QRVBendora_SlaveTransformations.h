// The motions that carry the repeated feature of a pattern or mirror (the master) onto each of its
// instances (the slaves) in one view of the part, with the instances' names.
//
// The pattern's own instance transformations hold in the other view. In this view each instance is placed
// by the motions that the fold/unfold map induces around the master and around the instance, on an edge
// where the repeated feature meets its support: for instance j, R_j = M_j * P_j * M^-1, with M induced at
// the master, P_j the pattern's own transformation and M_j induced at the instance. On a flat part every
// induced motion is the identity and R_j is P_j; across a bend they differ.
//
// Every operation returns 0 on success and E_FAIL on failure unless said otherwise. Temporary bodies are
// made in the part's geometry factory and removed from it by the operation that made them; the
// transformations appended to a caller's list belong to the caller.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVNaming.h"

using QRVListPtrQRVGeometry = QRVList<QRVGeometry*>;
using QRVListPtrQRVMathTransformation = QRVList<QRVMathTransformation*>;
using QRVListValQRVString = QRVList<QRVString>;

class QRV_EXPORT QRVBendora_SlaveTransformations {
 public:
  // The factory may be null: it is then taken from the pattern's part.
  explicit QRVBendora_SlaveTransformations(QRVGeoFactory_var factory = QRVGeoFactory_var());
  QRVBendora_SlaveTransformations(const QRVBendora_SlaveTransformations&);
  QRVBendora_SlaveTransformations& operator=(const QRVBendora_SlaveTransformations&);
  virtual ~QRVBendora_SlaveTransformations();

  // A null argument keeps the value already set.
  virtual void SetBodyShapePatternMaster(const QRVBody_var& body);
  virtual void SetBodyShapeItemToPatternMaster(const QRVBody_var& body);
  virtual void SetSpecShapePatternMaster(const QRVISpecObject_var& shape);
  // The view is always stored; the pattern and the item when not null.
  virtual void SetEntries(const QRVZLPVueDefinitions& view, const QRVISpecObject_var& pattern,
                          const QRVISpecObject_var& item);
  virtual void SetIsInPlaceSlave(const unsigned char& flag);
  virtual void SetIsInPlaceMaster(const unsigned char& flag);
  virtual void SetIsMultiSupport(const unsigned char& flag);

  // The motions of the instances in the view, appended, and their names: by the induced method when both
  // in-place flags are set (the default), else by the three-point method.
  virtual HRESULT TransfosSlave(QRVTopData& topData, QRVListPtrQRVMathTransformation& transformations,
                                QRVListValQRVString& names);
  // The induced method.
  virtual HRESULT TransfosSlave2(QRVTopData& topData, QRVListPtrQRVMathTransformation& transformations,
                                 QRVListValQRVString& names);
  // Resolves the features, bodies and scopes of both views; fails when the pattern or the item is not a
  // sheet feature.
  virtual HRESULT Init();
  // The pattern's result in the other view and its input in this one, and the body of the first.
  virtual HRESULT ExtraInfos(QRVISpecObject_var& resultOther, QRVISpecObject_var& inputThis,
                             QRVBody_var& body);
  // Removes every body of the list from the factory.
  virtual void Raz(QRVListPtrQRVBody& bodies);
  // The item's own faces extracted from its result in the other view.
  virtual HRESULT ExtractItemResultOut(QRVTopData& topData, QRVBody_var& body);
  // The edges where the item meets its support in its result in the other view: the accepted free edges
  // of the item's faces and the free edges that touch them, with the faces of the item (inner) and of the
  // support (outer) on either side.
  virtual HRESULT EdgesLibresResultOut(const QRVBody_var& itemBody, QRVListPtrQRVGeometry& accepted,
                                       QRVListPtrQRVFace& inner, QRVListPtrQRVFace& outer,
                                       QRVListPtrQRVGeometry& edges);
  // The pairs of faces carried from the item's result into the pattern's input, in the other view, with
  // the edges they share and the item edge each comes from. The seventh argument is not read.
  virtual HRESULT FollowEdgesInResultIn(const QRVListPtrQRVGeometry& edges, const QRVListPtrQRVFace& outer,
                                        const QRVListPtrQRVFace& inner, QRVListPtrQRVGeometry& followedEdges,
                                        QRVListPtrQRVFace& followedOuter, QRVListPtrQRVFace& followedInner,
                                        QRVListPtrQRVGeometry& unused, QRVListPtrQRVGeometry& sources);
  // Keeps the entries i whose all[i] is a candidate.
  virtual HRESULT CreateListBordsLibres(const QRVListPtrQRVGeometry& all,
                                        const QRVListPtrQRVGeometry& candidates,
                                        const QRVListPtrQRVCell& cells,
                                        const QRVListPtrQRVGeometry& geometries,
                                        QRVListPtrQRVCell& selectedCells,
                                        QRVListPtrQRVGeometry& selectedGeometries);

 protected:
  // For i = 1..n, the motion that carries the reference axis onto axis i.
  virtual HRESULT ComputeMathTransfos(const int& count, const QRVMathAxis& reference, const QRVMathAxis* axes,
                                      QRVListPtrQRVMathTransformation& transformations);
  // The edges of the body that bound fewer than two of its faces; E_FAIL when there is none.
  virtual HRESULT LocalRechercheBordLibre(const QRVBody_var& body, QRVListPtrQRVGeometry& edges);
  // 1 when a face of the first domain has a face type (top or bottom) on the shape.
  virtual unsigned char LookForReferenceType(const QRVList<QRVDomain*>& domains);
  // Two bodies of one vertex each: the edge's start and end vertex, swapped when reverse is 1.
  virtual HRESULT CreateBodiesVertexFromEdge(QRVEdge* edge, QRVBody_var& first, QRVBody_var& second,
                                             const unsigned char& reverse);
  // The body moved by each transformation in turn, the results appended.
  virtual HRESULT PatternPoint(QRVTopData& topData, const QRVBody_var& body,
                               const QRVListPtrQRVMathTransformation& transformations,
                               QRVListPtrQRVBody& bodies);
  // The axis on three one-vertex bodies: origin at the first point, X towards it from the second, Y towards
  // it from the third made orthogonal to X, Z on the side that leaves the matter of the body at a point
  // inside the face. S_FALSE when the axis is left untouched: a null axis, a cell that is not a face, or a
  // body that does not hold exactly one vertex.
  virtual HRESULT ComputeMathAxis(const QRVBody_var& first, const QRVBody_var& second,
                                  const QRVBody_var& third, QRVCell* cell, const QRVBody_var& body,
                                  QRVMathAxis* axis);
  // The three-point method.
  virtual HRESULT TransfosSlaveThreePoints(QRVTopData& topData,
                                           QRVListPtrQRVMathTransformation& transformations,
                                           QRVListValQRVString& names);
  // The cells of the shape pattern master's nodes and of their images in the target scope, with the
  // image's labels, aligned.
  virtual HRESULT CreateListCellsOfShapePatternMaster(QRVBrpScope* target, QRVListPtrQRVCell& images,
                                                      QRVListPtrQRVCell& masters,
                                                      QRVListValQRVString& labels);
  // The item's face in the target scope that the master's faces among the cells come from.
  virtual HRESULT SearchAccurateFaceFeatureToPatternWhenNotInPlace(const QRVListPtrQRVCell& cells,
                                                                   QRVBrpScope* target, QRVCell*& cell);
  // The item's faces extracted from the pattern's input in the other view.
  virtual HRESULT FindFacesBodyItemToPatternInResultIn(QRVBody_var& body);
  // Three bodies moved into this view by the map of the support cell (inverted in the folded view).
  virtual HRESULT MappingPointWithMathTransfos(const QRVBody_var& unused, const QRVBody_var& in1,
                                               QRVBody_var& out1, const QRVBody_var& in2, QRVBody_var& out2,
                                               const QRVBody_var& in3, QRVBody_var& out3, QRVTopData& topData,
                                               QRVCell* support);
  // For each cell i, the body of the instance named labels[i] moved by the map of cell i.
  virtual HRESULT MappingListPoint(const QRVBody_var& unused, QRVTopData& topData,
                                   const QRVListPtrQRVBody& bodies, const QRVListPtrQRVCell& cells,
                                   const QRVListValQRVString& names, const QRVListValQRVString& labels,
                                   QRVListPtrQRVBody& out);
  // The body moved into this view by the map of the support cell.
  HRESULT MoveBySupport(QRVTopData& topData, QRVCell* support, QRVBody* body, QRVBody*& moved);
  // The faces of scope B that are ancestors of the faces' nodes in scope A.
  virtual HRESULT FindFacesAncestorsInItemToPatternResultIn(const QRVListPtrQRVFace& faces,
                                                            const QRVISpecObject_var& featureA,
                                                            const QRVISpecObject_var& featureB,
                                                            QRVListPtrQRVFace& out);

  // The motion of instance j from the motion induced at the master, the pattern's motion and the motion
  // induced at the instance: induced * pattern * master^-1. Fails on a singular master motion.
  static HRESULT ComposeSlaveTransformation(const QRVMathTransformation& master,
                                            const QRVMathTransformation& pattern,
                                            const QRVMathTransformation& induced,
                                            QRVMathTransformation& slave);

  // The view names of this view and of the other one.
  const char* ViewName() const;
  const char* OtherViewName() const;

  QRVBody_var _bodyShapePatternMaster;
  QRVBody_var _givenItemBody;
  QRVZLPVueDefinitions _view = QRVZLPVueFlat;
  QRVISpecObject_var _pattern;
  QRVISpecObject_var _item;
  QRVBaseUnknown* _itemScopeOther = nullptr;
  QRVBody_var _itemBodyOther;
  QRVBody_var _itemBodyThis;
  QRVISpecObject_var _itemResultThis;
  QRVIZLPBaseComponent_var _itemComponent;
  QRVIZLPBaseComponent_var _patternComponent;
  QRVISpecObject_var _patternInputOther;
  QRVISpecObject_var _patternInputThis;
  QRVBody_var _patternInputBodyOther;
  QRVBody_var _patternInputBodyThis;
  QRVBaseUnknown* _patternInputScopeOther = nullptr;
  QRVBaseUnknown* _patternInputScopeThis = nullptr;
  QRVBody_var _itemBody;
  QRVISpecObject_var _shapePatternMaster;
  QRVISpecObject_var _itemResultOther;
  QRVGeoFactory_var _factory;
  QRVIZLP_Pattern_var _patternInterface;
  unsigned char _inPlaceSlave = 1;
  unsigned char _inPlaceMaster = 1;
  unsigned char _multiSupport = 0;
};
