// Wires added to a sheet body before it is split or trimmed. Each wire end that lies on one of the
// connection vertices is made to end exactly on it, wire edges that repeat an edge of the body can be left
// out, and wires that continue wires of the body are joined with them into one wire domain. The result is
// a new body of the body's domains and the added wires, with a journal that relates every cell.
//
// QRVSmAddWires is the light front end: QRVSmAddWiresToBody lets the wires attach to every vertex of the
// body, QRVSmAddWiresToVertex to the vertices it is given.
#pragma once

#include <memory>

#include "QRVSmCreateWire.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmTopoOperator.h"

class QRV_EXPORT QRVSmAddWiresOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmAddWiresOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmAddWiresOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body, QRVBody* wires,
                        const QRVListPtrQRVCell& connectionVertices, const unsigned char& removeSimilarEdges);
  ~QRVSmAddWiresOperator() override;

  void SetTopology(QRVBody* body, QRVBody* wires, const QRVListPtrQRVCell& connectionVertices);
  void SetSimilarEdges(const unsigned char& removeSimilarEdges) { _removeSimilarEdges = removeSimilarEdges; }
  // After a run: the connection vertices a wire end was attached to, and the edges of the wires body that
  // repeat a body edge running the other way.
  void GetAttachVertices(QRVListPtrQRVCell& vertices) const { vertices = _attachVertices; }
  void GetInverseEdges(QRVListPtrQRVCell& edges) const { edges = _inverseEdges; }

  int CheckOutput(QRVKBWOutput& output) override;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteTopOutput(QRVKBWStream& stream) override;
  void ReadTopOutput(QRVKBWStream& stream) override;

  // The body and the added wires, joined where they meet; E_FAIL, and null, without any domain.
  HRESULT AssembleResultBody(QRVBody* wires, QRVBody* body, QRVBody*& result) const;

 protected:
  int RunOperator() override;

  // A copy of the wires whose extremities are the copy's own, so that they can be moved.
  HRESULT DuplicateWire(QRVTopData& topData, QRVBody*& copy);
  // The wires less their edges that repeat an edge of the body; null when nothing is left. E_FAIL when no
  // edge repeats one.
  HRESULT RemoveSimilarEdgesOnWires(QRVBody* wires, QRVBody*& reduced, QRVListPtrQRVCell& matchedVertices,
                                    QRVListPtrQRVCell& matchedEdges, QRVListPtrQRVCell& oppositeEdges);
  // The journal of the repeated edges: each wire edge modified into the body edge it repeats, then the
  // deletion of each of their vertices that the reduced wires no longer hold.
  HRESULT AddWiresJournalOrder(const QRVListPtrQRVCell& wireEdges, const QRVListPtrQRVCell& bodyEdges,
                               const QRVListPtrQRVCell& wireVertices, QRVBody* reduced);
  // Whether the edges run over one another, the same way or the opposite way; their vertices paired.
  bool IsCellConfused(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& firstVertices,
                      QRVListPtrQRVCell& secondVertices, int& opposite) const;
  // Every wire end nearer a connection vertex than the threshold (a squared distance) ends on it.
  HRESULT ModifyWire(QRVBody* wires, const QRVListPtrQRVCell& vertices, const QRVListValQRVMathPoint& points,
                     double threshold, const QRVListPtrQRVCell& excluded, QRVListPtrQRVCell& attached);
  // The start (side 1 or more) or the end of the wire moved onto the vertex.
  HRESULT ModifyWire(QRVWire* wire, QRVVertex* vertex, int side);
  // One wire of x1, w and x2, oriented as x1.
  HRESULT AssembleDomains(QRVWire* x1, QRVWire* w, QRVWire* x2, QRVDomain*& joined) const;
  // The body's wire domains and its other domains, each in the body's order.
  static HRESULT GetBodyWireAndDomains(QRVBody* body, QRVListPtrQRVDomain& wires,
                                       QRVListPtrQRVDomain& others);
  HRESULT InsertKeepOrder(QRVKBWJournalList* journal, QRVBody* body, QRVBody* result,
                          const QRVListPtrQRVCell& excluded) const;
  HRESULT InsertWiresKeepOrder(QRVKBWJournalList* journal, QRVBody* wires, QRVBody* result) const;

 private:
  HRESULT AddWires(QRVBody*& result);

  QRVBody* _body = nullptr;
  QRVBody* _wires = nullptr;
  unsigned char _removeSimilarEdges = 0;
  QRVListPtrQRVCell _connectionVertices;
  QRVListPtrQRVCell _inverseEdges;
  QRVListPtrQRVCell _attachVertices;
  QRVListPtrQRVCell _replayedAttachVertices;
  std::unique_ptr<QRVKBWJournalList> _localJournal;
};

extern "C" QRV_EXPORT QRVSmAddWiresOperator* QRVCreateQRVSmAddWiresOperator(QRVGeoFactory* factory,
                                                                            QRVTopData& topData);
extern "C" QRV_EXPORT QRVSmAddWiresOperator* QRVLoadQRVSmAddWiresOperator(QRVKBWStream& stream, void* unused,
                                                                          short version);

class QRV_EXPORT QRVSmAddWires : public QRVSmTopoOperator {
 public:
  ~QRVSmAddWires() override;

  void SetSimilarEdges(const unsigned char& removeSimilarEdges) { _removeSimilarEdges = removeSimilarEdges; }
  void SetFreezeMode(QRVBodyFreezeMode mode) { _freezeMode = mode; }
  QRVBodyFreezeMode GetFreezeMode() const { return _freezeMode; }

  // Adds the wires; the result is the input body itself when no wire end was attached.
  HRESULT Run();
  HRESULT GetResult(QRVBody_var& result) const {
    result = _result;
    return S_OK;
  }
  void GetAttachVertices(QRVListPtrQRVCell& vertices) const { vertices = _attachVertices; }
  void GetInverseEdges(QRVListPtrQRVCell& edges) const { edges = _inverseEdges; }

 protected:
  QRVSmAddWires() = default;
  QRVSmAddWires(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body, QRVBody* wires,
                const unsigned char& removeSimilarEdges);
  // The vertices the wire ends may attach to.
  virtual HRESULT GetConnectionVertices(QRVListPtrQRVCell& vertices) = 0;

  QRVBody_var _body;
  QRVBody_var _wires;

 private:
  QRVBody_var _result;
  unsigned char _removeSimilarEdges = 0;
  QRVListPtrQRVCell _attachVertices;
  QRVListPtrQRVCell _inverseEdges;
  QRVBodyFreezeMode _freezeMode = QRVBodyFreezeOn;
};

class QRV_EXPORT QRVSmAddWiresToBody : public QRVSmAddWires {
 public:
  QRVSmAddWiresToBody() = default;
  QRVSmAddWiresToBody(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body = nullptr,
                      QRVBody* wires = nullptr, const unsigned char& removeSimilarEdges = 0);
  void SetTopology(QRVBody* body, QRVBody* wires);

 protected:
  HRESULT GetConnectionVertices(QRVListPtrQRVCell& vertices) override;
};

class QRV_EXPORT QRVSmAddWiresToVertex : public QRVSmAddWires {
 public:
  QRVSmAddWiresToVertex() = default;
  QRVSmAddWiresToVertex(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body = nullptr,
                        const QRVListPtrQRVCell& vertices = {}, QRVBody* wires = nullptr,
                        const unsigned char& removeSimilarEdges = 0);
  // The vertices are appended to those given before.
  void SetTopology(QRVBody* body, const QRVListPtrQRVCell& vertices, QRVBody* wires);

 protected:
  HRESULT GetConnectionVertices(QRVListPtrQRVCell& vertices) override;

 private:
  QRVListPtrQRVCell _vertices;
};
