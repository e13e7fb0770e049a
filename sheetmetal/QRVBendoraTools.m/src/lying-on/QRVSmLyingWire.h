// One cutting wire laid on the skin of a sheet: the top or bottom faces it lies on, its edges on side faces
// and its free edges, and a record for each open end that touches the border of the sheet. From these two
// wires that cut the same faces are compared, to keep the one that makes the other useless.
//
// The tool's body is the support skin. It owns its two end records.
#pragma once

#include <memory>

#include "QRVSmBody.h"
#include "QRVSmVertexLyingOnInside.h"

class QRV_EXPORT QRVSmLyingWire : public QRVSmBody {
 public:
  // The answer of GetWireStatus.
  enum WireStatus { NoStatus, ThisWireWins, OtherWireWins, KeepBoth };

  QRVSmLyingWire(QRVBody* support, QRVWire* wire, QRVSoftwareConfiguration* configuration, int side,
                 unsigned char minusCut);
  explicit QRVSmLyingWire(QRVSoftwareConfiguration* configuration);
  ~QRVSmLyingWire() override;

  void SetWire(QRVWire* wire) { _wire = wire; }
  QRVWire* GetWire() const { return _wire; }
  // Multiplies the wire's end tangents.
  void SetSide(int side) { _side = side; }
  int GetSide() const { return _side; }
  // Off, the winner of a comparison where both wires reach into each other is the other one.
  void SetMinusCut(unsigned char minusCut) { _minusCut = minusCut; }
  unsigned char GetMinusCut() const { return _minusCut; }

  HRESULT InitData();
  HRESULT GetWireSupportFaces(QRVListPtrQRVFace& faces) const;
  HRESULT GetWireEdges(QRVListPtrQRVCell& freeEdges, QRVRawCollint& freeOrientations,
                       QRVListPtrQRVCell& sideEdges) const;
  // The end records, null for an end that does not touch the border.
  const QRVSmVertexLyingOnInside* GetFirstExtremity() const { return _first.get(); }
  const QRVSmVertexLyingOnInside* GetSecondExtremity() const { return _second.get(); }

  // Which of the two wires to keep, walking the border over the faces.
  WireStatus GetWireStatus(const QRVListPtrQRVFace& faces, QRVSmLyingWire* other);
  unsigned char IsCommonSupport(const QRVSmLyingWire* other) const;
  // Neither wire touches the border, both are open, and they run between the same two vertices.
  unsigned char IsInternalWireSameExtremities(const QRVSmLyingWire* other) const;
  void Dump() const {}

 protected:
  HRESULT GetWireFacesSupport();
  HRESULT GetVertexLyingOnBorder(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                                 unsigned char& onSide, std::unique_ptr<QRVSmVertexLyingOnInside>& record);
  void CreateCuttingDir(QRVVertex* vertex, const QRVMathDirection& direction, QRVCell* cell,
                        QRVMathDirection& cuttingDirection);
  // The support edge at the end and the face of the faces that holds it, the way the border runs from there
  // (i1 along the edge, i2 along the face's loop) and the end's parameter on the edge.
  HRESULT GetSupportVertex(const QRVSmVertexLyingOnInside* record, const QRVListPtrQRVFace& faces,
                           QRVEdge*& edge, QRVFace*& face, int& alongEdge, int& alongLoop,
                           QRVCrvParam& param) const;
  // The border edges from the first end to the second, with their orientations.
  HRESULT GetCutBorderSupportEdges(const QRVListPtrQRVFace& faces, QRVListPtrQRVCell& chain,
                                   QRVRawCollint& orientations, QRVCrvParam& firstParam,
                                   QRVCrvParam& secondParam) const;
  void GetNextEdge(QRVEdge* current, int orientation, QRVFace* face, int direction,
                   const QRVListPtrQRVFace& faces, QRVEdge*& next, QRVFace*& nextFace, int& nextOrientation,
                   int& nextDirection) const;
  static int GetNextRank(int rank, int count, int direction);
  // The loop of the face that holds the cell, its rank there and its orientation; 0 when none does.
  static int GetCellRank(const QRVFace* face, const QRVCell* cell, QRVDomain** loop = nullptr,
                         short* orientation = nullptr);
  unsigned char IsOnCuttingSide(const QRVSmVertexLyingOnInside* record, const QRVListPtrQRVCell& chain,
                                const QRVRawCollint& orientations, const QRVCrvParam& firstParam,
                                const QRVCrvParam& secondParam) const;
  unsigned char IsOnCuttingSide(const QRVSmVertexLyingOnInside* first, const QRVSmVertexLyingOnInside* second,
                                const QRVListPtrQRVCell& chain, const QRVRawCollint& orientations,
                                const QRVCrvParam& firstParam, const QRVCrvParam& secondParam) const;
  unsigned char IsSideEdges(const QRVListPtrQRVCell& cells) const;
  static double GetLength(const QRVListPtrQRVCell& cells);
  QRVGeoFactory* GetFactory() const;

 private:
  int _side = 1;
  unsigned char _minusCut = 1;
  QRVWire* _wire = nullptr;
  QRVListPtrQRVFace _supportFaces;
  QRVListPtrQRVCell _sideEdges;
  QRVListPtrQRVCell _freeEdges;
  QRVRawCollint _freeOrientations;
  std::unique_ptr<QRVSmVertexLyingOnInside> _first;
  std::unique_ptr<QRVSmVertexLyingOnInside> _second;
};
