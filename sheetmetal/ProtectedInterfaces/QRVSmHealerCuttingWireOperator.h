// The cutting-wire healer: cleans a body of cutting wires laid on a support before it cuts the support.
// Internal wires (that reach no border) between the same two vertices are merged when each of those
// vertices joins exactly the two of them, and refused otherwise; of two wires that share a support face,
// the one the lying-wire comparison names the loser goes; a kept wire loses its edges on side faces;
// internal wires that meet end to end are chained into one. The journal reports the deleted wires and
// edges and the changed extremities.
//
// A refused wire body fails the run without an error object: the caller reads the offending vertices
// (GetWireIntersectionNoBorder) and names the failure itself.
#pragma once

#include "QRVSmInternalTopoOperator.h"
#include "QRVVertex.h"

class QRVSmLyingWire;
QRV_LIST_PTR(QRVSmLyingWire);

class QRV_EXPORT QRVSmHealerCuttingWireOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmHealerCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmHealerCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* wireBody,
                                 QRVBody* support, short orientation, unsigned char minusCut);
  // Removes the wire body it rebuilt from merged wires.
  ~QRVSmHealerCuttingWireOperator() override;

  void SetWire(QRVBody* wireBody) { _wireBody = wireBody; }
  QRVBody* GetWire() const { return _wireBody; }
  void SetSupport(QRVBody* support) { _support = support; }
  QRVBody* GetSupport() const { return _support; }
  void SetWireOrientation(short orientation) { _orientation = orientation; }
  short GetWireOrientation() const { return _orientation; }
  void SetMinusCut(unsigned char minusCut) { _minusCut = minusCut; }
  unsigned char GetMinusCut() const { return _minusCut; }

  // The extremities of the internal wires with the same extremities that the last check found.
  void GetWireIntersectionNoBorder(QRVListPtrQRVVertex& vertices) const;
  // Some wire would be changed or removed.
  unsigned char IsNeedToHeal();

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The selection: the domains kept as they are, the edges of the kept wires that are rebuilt with their
  // orientations, the wires removed and the side edges dropped. Fails when internal wires with the same
  // extremities remain.
  virtual HRESULT GetValidWires(QRVListPtrQRVDomain& others, QRVListPtrQRVCell& cells,
                                QRVRawCollint& orientations, QRVListPtrQRVWire& removedWires,
                                QRVListPtrQRVCell& sideEdges);

 protected:
  int RunOperator() override;
  HRESULT HealWireBody(QRVKBWJournalList* journal, QRVBody*& healed);
  HRESULT CreateLyingWire(QRVBody* body, QRVListPtrQRVSmLyingWire& wires, QRVListPtrQRVDomain& others) const;
  HRESULT CheckInternalVertices(const QRVListPtrQRVSmLyingWire& wires);
  HRESULT CreateWireBody(const QRVListPtrQRVSmLyingWire& wires, QRVBody*& body) const;
  // The wires of the wire body that start or end at the vertex.
  HRESULT GetExtremityWires(QRVVertex* vertex, QRVListPtrQRVWire& wires) const;
  // The wires that meet end to end, each with its orientation in the chain, and the others.
  HRESULT GetCommonVertexWires(const QRVListPtrQRVSmLyingWire& wires, QRVListPtrQRVSmLyingWire& chained,
                               QRVRawCollint& orientations, QRVListPtrQRVSmLyingWire& lone) const;
  HRESULT GetChangeWires(QRVBody* body, const QRVListPtrQRVDomain& kept, QRVListPtrQRVWire& wires) const;
  HRESULT GetLyingOnBorderEdges(QRVWire* wire, QRVBody* body, int first, int last, QRVListPtrQRVCell& inside,
                                QRVListPtrQRVCell& onSide) const;
  HRESULT AddDeleteOrder(QRVKBWJournalList* journal, QRVWire* removed, QRVBody* healed) const;
  HRESULT AddModifyOrder(QRVKBWJournalList* journal, QRVWire* oldWire, QRVWire* newWire) const;

 private:
  short _orientation = 1;
  unsigned char _minusCut = 1;
  QRVBody* _wireBody = nullptr;
  QRVBody* _support = nullptr;
  QRVBody* _newWireBody = nullptr;
  QRVListPtrQRVVertex _intersections;
};

extern "C" QRV_EXPORT QRVSmHealerCuttingWireOperator* QRVLoadQRVSmHealerCuttingWireOperator(
    QRVKBWStream& stream, void*, short version);
