// Lying-on operators: a body laid on a support skin, domain of the skin by domain and connected group of
// cells by group, so that its edges become edges lying on the skin's faces, with journals that follow the
// cells. Wires are laid down; other bodies are merged onto the skin.
//
// The root operator leaves two choices to its subclasses: the cells to lay with the support faces each must
// lie on, and the side recorded for each laid edge. QRVSmLyingOnOperator takes both lists as given and gives
// every edge side 1.
#pragma once

#include "QRVSmInternalTopoOperator.h"

class QRV_EXPORT QRVSmRootLyingOnOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmRootLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, QRVBody* body);
  QRVSmRootLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData);

  void SetTopology(QRVBody* support, QRVBody* body);
  // Given to the merge that lays bodies other than wires.
  void SetFreezeMode(QRVBodyFreezeMode mode) { _freeze = mode; }
  QRVBodyFreezeMode GetLyingFreezeMode() const { return _freeze; }

  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override { return QRVSmInternalTopoOperator::CheckInput(output); }
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override { return QRVSmInternalTopoOperator::CheckOutput(output); }
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The side recorded for the laid image of a cell.
  virtual HRESULT CheckEdgeInversion(QRVEdge* cell, QRVEdge* image, int& side) = 0;
  // The cells to lay and, in parallel, the support face each must lie on.
  virtual HRESULT GetEdgesList(QRVListPtrQRVCell& cells, QRVListPtrQRVCell& supports) = 0;

 protected:
  int RunOperator() override;

  HRESULT GetResultLyingEdges(QRVListPtrQRVCell& cells, QRVRawCollint& sides) const;
  HRESULT GetEdgeExtremities(QRVEdge* edge, QRVMathDirection& direction) const;
  HRESULT CreateBody(const QRVListPtrQRVCell& cells, QRVBody*& body) const;
  HRESULT CreateBodyWithoutFaces(QRVBody* body, const QRVListPtrQRVCell& faces, QRVBody*& result) const;
  QRVBody* GetSupport() const { return _support; }
  QRVBody* GetBodyToLay() const { return _body; }

 private:
  HRESULT LyingOnMultiDomainsBody(QRVBody* body, QRVBody* support, const QRVListPtrQRVCell& cells,
                                  const QRVListPtrQRVCell& supports, QRVBody*& result);
  HRESULT GetConnectedEdges(QRVBody* body, const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& supports,
                            QRVListPtrQRVCell& group, QRVListPtrQRVCell& groupSupports,
                            QRVListPtrQRVCell& rest, QRVListPtrQRVCell& restSupports) const;
  HRESULT GetEdgesDomains(QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& with,
                          QRVListPtrQRVDomain& without) const;
  HRESULT LyingOnBody(QRVKBWJournalList* journal, QRVBody* body, QRVBody* support,
                      const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& supports, QRVBody*& result);
  HRESULT LayWires(QRVTopData& topData, QRVBody* wires, QRVBody* support, const QRVListPtrQRVCell& cells,
                   const QRVListPtrQRVCell& supports, QRVListPtrQRVBody& laid);
  HRESULT LayDownWireWithCreateJournal(QRVTopData& topData, QRVBody* wire, QRVBody* support,
                                       QRVBody*& result);
  HRESULT CheckLayDownJournal(QRVKBWJournalList* journal, QRVBody* wire, QRVBody* result) const;
  // The first vertex of the wire among the origins of a laid vertex, and the other end of the wire's domain
  // that ends at a vertex.
  static QRVVertex* FindFirstVertex(QRVKBWJournalList* journal, QRVVertex* vertex, QRVBody* wire);
  static QRVVertex* GetWireOtherExtremities(QRVBody* wire, QRVVertex* end);
  static unsigned char ChangeItem(QRVKBWJournalList* journal, QRVVertex* origin, QRVVertex* vertex);
  HRESULT SetLyingEdges(const QRVListPtrQRVCell& cells, QRVBody* result);
  HRESULT InsertKeepOrder(QRVBody* result) const;
  QRVBody* BodyOfDomains(const QRVListPtrQRVDomain& domains) const;

  QRVBody* _support = nullptr;
  QRVBody* _body = nullptr;
  QRVListPtrQRVCell _lyingCells;
  QRVRawCollint _sides;
  QRVBodyFreezeMode _freeze = QRVBodyFreezeOn;
};

class QRV_EXPORT QRVSmLyingOnOperator : public QRVSmRootLyingOnOperator {
 public:
  QRVSmLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The lists are kept only when they have one support for each cell.
  QRVSmLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, QRVBody* body,
                       const QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& cells);

  void SetTopology(QRVBody* support, QRVBody* body, const QRVListPtrQRVCell& supports,
                   const QRVListPtrQRVCell& cells);
  // The laid edges of the last run; E_FAIL when there is none.
  HRESULT GetLyingEdges(QRVListPtrQRVCell& edges) const;

  HRESULT CheckEdgeInversion(QRVEdge* cell, QRVEdge* image, int& side) override;
  HRESULT GetEdgesList(QRVListPtrQRVCell& cells, QRVListPtrQRVCell& supports) override;
  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 private:
  void SetLists(const QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& cells);
  void InitSupportList(const QRVListPtrQRVCell& supports) { _supports = supports; }

  QRVListPtrQRVCell _cells;
  QRVListPtrQRVCell _supports;
};

extern "C" QRV_EXPORT QRVSmLyingOnOperator* QRVLoadQRVSmLyingOnOperator(QRVKBWStream& stream, void* unused,
                                                                        short version);
