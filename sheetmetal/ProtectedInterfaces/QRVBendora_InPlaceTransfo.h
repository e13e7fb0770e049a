// The rigid motions that carry the support region of a sheet feature from one state of the part (an
// initial feature's result) to a later one (a final feature's result), in one view: one motion per
// connected region of the support. A free edge of the support and the sheet face that meets the support
// there are followed through the naming scopes of the two states; an axis system is built on each side
// from that edge and face, and the motion carries the first onto the second.
//
// Use: construct, InitBody, run, then read the motions. Every operation returns 0 on success and E_FAIL
// on failure unless said otherwise.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVISpecObject.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"

using QRVListPtrQRVMathTransformation = QRVList<QRVMathTransformation*>;
using QRVListPtrQRVEdge = QRVList<QRVEdge*>;

class QRV_EXPORT QRVBendora_InPlaceTransfo {
 public:
  QRVBendora_InPlaceTransfo(QRVZLPVueDefinitions view, const QRVISpecObject_var& initial,
                            const QRVISpecObject_var& master, const QRVISpecObject_var& final,
                            const unsigned char& inPlace);
  QRVBendora_InPlaceTransfo(const QRVBendora_InPlaceTransfo&) = delete;
  QRVBendora_InPlaceTransfo& operator=(const QRVBendora_InPlaceTransfo&) = delete;
  virtual ~QRVBendora_InPlaceTransfo();

  // The support: the faces given, oriented as in the master's result; or, without faces, those the
  // master's shape produced in its result.
  void InitBody(const QRVListPtrQRVFace& faces);
  void InitBody();
  // One motion per region of the support; the identity when the support has no free edge.
  HRESULT run();

  // New copies of every motion, in order, for the caller.
  HRESULT GetListeMathTransfos(QRVListPtrQRVMathTransformation& transformations) const;
  HRESULT GetMathTransfo(QRVMathTransformation& transformation) const;
  HRESULT GetListes(QRVListPtrQRVFace& initialFaces, QRVListPtrQRVFace& finalFaces,
                    QRVListPtrQRVEdge& initialEdges, QRVListPtrQRVEdge& finalEdges) const;
  HRESULT GetInitData(QRVFace*& face, QRVFace*& supportFace, QRVEdge*& edge) const;
  HRESULT GetFinalData(QRVFace*& face, QRVFace*& supportFace, QRVEdge*& edge) const;
  HRESULT GetBordsLibres(QRVListPtrQRVCell& edges) const;
  void GetReportType(QRVMfNodeReportType type) { _reportType = type; }
  HRESULT CreateSaveNKBW() { return S_OK; }

  // The steps of run.
  HRESULT RunMonoSupport();
  HRESULT RunMultiSupport();
  HRESULT RetrieveMultipleBodiesToReplicate(QRVListPtrQRVBody& bodies);
  // The edges of the body that bound fewer than two of its faces, into the free-edge list.
  void GetFreeEdgesOfShape(const QRVBody* body);
  // The first free edge whose other face is a top or bottom face or carries a map (itself or through its
  // linked face); it is taken out of the list.
  HRESULT GetFaceAndFreeEdgeWithSupportFace(QRVFace*& face, QRVListPtrQRVCell& freeEdges,
                                            QRVFace*& supportFace, QRVEdge*& edge);
  // The cells of the final state that the cell of the initial state became.
  HRESULT SearchChildrenCellsThroughScopes(int reportType, QRVCell* cell, QRVListPtrQRVCell& cells);
  HRESULT FindTheFinalSupportFace(const QRVListPtrQRVCell& cells, QRVCell* reference, QRVFace*& face);
  // The axis at the edge's start on the face, X along the edge backwards, Z the face's normal out of the
  // initial body; the edge's ends' parameters on the face's surface come back.
  HRESULT ComputeInitialMathAxis(QRVFace* face, QRVEdge* edge, QRVSurParam& p1, QRVSurParam& p2);
  // The same on the final face, at the same parameters.
  HRESULT ComputeFinalMathAxis(QRVFace* face, const QRVSurParam& p1, const QRVSurParam& p2);
  HRESULT ComputeMathTransfo();

 protected:
  QRVMathDirection NormalIn(QRVFace* face, const QRVSurParam& param, const QRVBody_var& body) const;
  const char* ViewName() const { return _view == QRVZLPVueFolded ? QRVFoldedView : QRVFlatView; }
  QRVSoftwareConfiguration_var Configuration() const;

  QRVZLPVueDefinitions _view;
  QRVMfNodeReportType _reportType = QRVMfShapeLinks;
  QRVISpecObject_var _initial;
  QRVISpecObject_var _master;
  QRVISpecObject_var _masterShape;
  QRVISpecObject_var _final;
  QRVISpecObject_var _masterResult;
  QRVBody_var _initialBody;
  QRVBody_var _supportBody;
  QRVBody_var _finalBody;
  QRVBody_var _shapeBody;
  QRVBody_var _resultBody;
  QRVMathTransformation _current;
  QRVListPtrQRVMathTransformation _transformations;
  QRVMathAxis* _initialAxis = nullptr;
  QRVMathAxis* _finalAxis = nullptr;
  unsigned char _inPlace;
  unsigned char _multiSupport = 0;
  QRVListPtrQRVFace _initialFaces;
  QRVListPtrQRVFace _finalFaces;
  QRVListPtrQRVEdge _finalEdges;
  QRVListPtrQRVEdge _initialEdges;
  QRVListPtrQRVCell _freeEdges;
  QRVFace* _initialFace = nullptr;
  QRVFace* _initialSupportFace = nullptr;
  QRVEdge* _initialEdge = nullptr;
  QRVFace* _finalSupportFace = nullptr;
  QRVFace* _finalFace = nullptr;
  QRVEdge* _finalEdge = nullptr;
  QRVGeoFactory_var _factory;
};
