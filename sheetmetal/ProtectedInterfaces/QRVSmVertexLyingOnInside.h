// The end vertices of cutting wires that lie inside the support skin: on what each lies (a support face, a
// support edge, a support vertex, or the crossing of two shapes), the direction in which the cut goes on
// from it, how far, with which K factors, and how the wire is relimited there.
//
// Records reference the cells of the bodies they were made from and own none; lists of them belong to
// whoever holds them, who deletes the elements.
#pragma once

#include "QRVCell.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"
#include "QRVMathVector.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

class QRVKBWOutput;
class QRVBody;

class QRV_EXPORT QRVSmVertexLyingOnInside {
 public:
  enum ComputeMode {
    Default,
    Mini,
    MiniSquareRelief,
    MiniRoundRelief,
    Linear,
    Tangent,
    Closed,
    FlatJoint,
    FlatJoint2
  };
  enum RelimitMode {
    NoRelimit,
    RelimitLinear,
    RelimitTangent,
    RelimitClosed,
    RelimitFlatJoint,
    RelimitMini,
    RelimitMiniSquareRelief,
    RelimitMiniRoundRelief,
    RelimitMiniPropagated
  };
  enum Type { None, LyingOnFace, LyingOnEdge, LyingOnVertex, InterShape };

  QRVSmVertexLyingOnInside() = default;
  QRVSmVertexLyingOnInside(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                           unsigned char computeDirection);
  QRVSmVertexLyingOnInside(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                           ComputeMode mode, RelimitMode relimit, double axialLength, double radialLength,
                           unsigned char computeDirection);
  virtual ~QRVSmVertexLyingOnInside();

  virtual ComputeMode GetMode() const { return _mode; }
  virtual unsigned char IsATypeOf(Type type) const = 0;
  // The record written after its type code; the type code comes first, written by Stream.
  virtual HRESULT Stream(QRVKBWStream& stream) const;
  // Reads the record after its type code, only with a factory, which resolves the tags.
  virtual HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory);
  virtual QRVSmVertexLyingOnInside* Duplicate() const = 0;
  virtual void Dump(QRVKBWOutput& output) const;
  virtual void DumpValues(QRVKBWOutput& output) const;
  virtual void DumpVertexType(QRVKBWOutput& output) const = 0;
  // The tangent of the support under the vertex; E_FAIL where there is none.
  virtual HRESULT GetTangentOnSupport(QRVSoftwareConfiguration* configuration, QRVMathVector& tangent) const;

  QRVVertex* GetVertex() const { return _vertex; }
  void SetVertex(QRVVertex* vertex) { _vertex = vertex; }
  QRVEdge* GetEdge() const { return _edge; }
  void SetEdge(QRVEdge* edge) { _edge = edge; }
  const QRVMathDirection& GetDirection() const { return _direction; }
  void SetDirection(const QRVMathDirection& direction) { _direction = direction; }
  double GetAxialLength() const { return _axialLength; }
  void SetAxialLength(double length) { _axialLength = length; }
  double GetRadialLength() const { return _radialLength; }
  void SetRadialLength(double length) { _radialLength = length; }
  double GetKFactorSuppport() const { return _supportKFactor; }
  void SetKFactorSuppport(double k) { _supportKFactor = k; }
  double GetKFactorInter() const { return _interKFactor; }
  void SetKFactorInter(double k) { _interKFactor = k; }
  RelimitMode GetRelimitMode() const { return _relimit; }
  void SetRelimitMode(RelimitMode relimit) { _relimit = relimit; }
  void SetMode(ComputeMode mode) { _mode = mode; }
  unsigned char GetComputationDirection() const { return _computeDirection; }
  void SetComputationDirection(unsigned char compute) { _computeDirection = compute; }
  bool operator==(const QRVVertex* vertex) const { return _vertex == vertex; }
  bool operator!=(const QRVVertex* vertex) const { return _vertex != vertex; }
  bool IsEqual(const QRVVertex* vertex) const { return _vertex == vertex; }

  // A stored short as a type, 0 outside 1 to 4.
  static Type GetType(short code);
  // With the flag set, the direction in which the cut goes on from the vertex, from the wires and cells.
  HRESULT SetCuttingDirection(QRVSoftwareConfiguration* configuration, QRVBody* body,
                              const QRVListPtrQRVCell& cells, const QRVListPtrQRVWire& wires);

 protected:
  // Stored shorts: 1 to 8 (1 to 7) kept, anything else 0.
  void SetMode(short mode);
  void SetRelimitMode(short relimit);
  // The fields of the base copied into another record, the compute mode through GetMode.
  void CopyInto(QRVSmVertexLyingOnInside& copy) const;
  // The type code of the record, by the first kind it answers.
  short TypeCode() const;

  HRESULT ComputeCuttingDirection(QRVSoftwareConfiguration* configuration, QRVBody* body, QRVEdge* edge,
                                  const QRVListPtrQRVCell& cells, const QRVListPtrQRVWire& wires,
                                  QRVMathDirection& direction) const;
  HRESULT GetParamOnEdge(QRVSoftwareConfiguration* configuration, QRVVertex* vertex, QRVEdge* edge,
                         QRVCrvParam& param, QRVMathPoint& point) const;
  HRESULT GetCrvParamAtVertex(QRVSoftwareConfiguration* configuration, QRVVertex* vertex, QRVEdge* edge,
                              QRVCrvParam& param) const;
  static HRESULT GetEdgeFace(QRVCell* cell, QRVBody* body, QRVFace*& face, short& orientation);
  static HRESULT GetEdgeWire(QRVCell* cell, const QRVListPtrQRVWire& wires, QRVWire*& wire);
  HRESULT GetTangentAtVertex(QRVSoftwareConfiguration* configuration, QRVVertex* vertex, QRVCell* cell,
                             QRVMathVector& tangent) const;
  HRESULT GetTangentAtLyingVertex(QRVSoftwareConfiguration* configuration, QRVCell* cell,
                                  QRVMathVector& tangent) const;
  HRESULT GetTangentVertex(QRVSoftwareConfiguration* configuration, QRVMathVector& tangent) const;
  QRVGeoFactory* GetGeoFactory() const;
  double GetResolution() const;

 private:
  QRVVertex* _vertex = nullptr;
  QRVEdge* _edge = nullptr;
  QRVMathDirection _direction;
  ComputeMode _mode = Default;
  RelimitMode _relimit = NoRelimit;
  double _axialLength = 0;
  double _radialLength = 0;
  double _supportKFactor = 0;
  double _interKFactor = 0;
  unsigned char _computeDirection = 1;
};

QRV_LIST_PTR(QRVSmVertexLyingOnInside);

// A record whose vertex lies on a cell of the support skin.
class QRV_EXPORT QRVSmVertexLyingOnInsideSupport : public QRVSmVertexLyingOnInside {
 public:
  QRVSmVertexLyingOnInsideSupport() = default;
  QRVSmVertexLyingOnInsideSupport(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                                  QRVCell* support);
  QRVSmVertexLyingOnInsideSupport(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                                  QRVCell* support, ComputeMode mode, RelimitMode relimit, double axialLength,
                                  double radialLength, unsigned char computeDirection);

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;
  void DumpValues(QRVKBWOutput& output) const override;
  // The top or bottom faces of the support next to the one the vertex lies on.
  virtual HRESULT GetBoundingSupports(QRVListPtrQRVCell& supports) const = 0;
  // The support edge of the face at the vertex, its orientation in the face's loop and the vertex's
  // parameter on it.
  virtual HRESULT GetSupportBoundEdge(QRVSoftwareConfiguration* configuration, QRVFace* face, QRVEdge*& edge,
                                      short& orientation, QRVCrvParam& param) const = 0;

  QRVCell* GetSupport() const { return _support; }
  void SetSupport(QRVCell* support) { _support = support; }

  // Two records that meet on a common bounding face with the same non-default mode, cutting alike and
  // going into the face from opposite sides, are to be connected.
  unsigned char IsNeedToConnnect(QRVSoftwareConfiguration* configuration,
                                 QRVSmVertexLyingOnInsideSupport* other, QRVCell*& common) const;

 protected:
  // The direction into the face, across its support edge at the vertex.
  HRESULT GetInternalDirection(QRVSoftwareConfiguration* configuration, QRVFace* face,
                               QRVMathDirection& direction) const;
  void CopySupportInto(QRVSmVertexLyingOnInsideSupport& copy) const;

 private:
  QRVCell* _support = nullptr;
};
