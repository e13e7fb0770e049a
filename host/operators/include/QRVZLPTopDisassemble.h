// The sheet-metal disassembly, an envelope around its letter, which really separates: each side gets its
// own copy of the cell at which it is parted, and the domains are formed anew. It parts
//   - the faces of a shell along the edges given to SetCells;
//   - wires at the vertices given to SetCells (an empty list parts nothing);
//   - the wires of the groups given to AddGroup, which stop sharing vertices with other groups;
//   - with only a support, wires at every vertex that has several carriers there, where a wire crosses a
//     rip; passing from one face to the next parts nothing.
// A parted cell keeps only the lying-on links on its own side. In a wire each rebuilt edge is created from
// the old edge alone, and each new vertex from the old edge that it bounds; in a shell each copy of an
// edge is created from the old edge. When there is nothing to part, the result is a new body with the
// same cells, all reported kept.
#pragma once

#include "QRVZLPTopOperator.h"

class QRV_EXPORT l_QRVZLPTopDisassemble : public l_QRVZLPTopOperator {
 public:
  l_QRVZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope,
                         QRVBody* body);

  // The skin or extract on which the body lies; it tells the sides of the links.
  void SetSupport(QRVBody* support) { _support = support; }
  // The edges of a shell or the vertices of wires at which to part.
  void SetCells(const QRVListPtrQRVCell& cells) { _cells = cells; }
  // Wire domains of the body that go together, with the faces of the support they lie on.
  void AddGroup(const QRVListPtrQRVDomain& wires, const QRVListPtrQRVCell& faces) {
    _groups.push_back({wires, faces});
  }

  struct Group {
    QRVListPtrQRVDomain wires;
    QRVListPtrQRVCell faces;
  };

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVBody* _support = nullptr;
  QRVListPtrQRVCell _cells;
  std::vector<Group> _groups;
};

class QRV_EXPORT QRVZLPTopDisassemble : public QRVZLPTopOperator {
 public:
  QRVZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body);
  void SetSupport(QRVBody* support) { Letter().SetSupport(support); }
  void SetCells(const QRVListPtrQRVCell& cells) { Letter().SetCells(cells); }
  void AddGroup(const QRVListPtrQRVDomain& wires, const QRVListPtrQRVCell& faces) {
    Letter().AddGroup(wires, faces);
  }

 private:
  l_QRVZLPTopDisassemble& Letter() const { return static_cast<l_QRVZLPTopDisassemble&>(*GetLetterObject()); }
};

QRV_EXPORT QRVZLPTopDisassemble* QRVCreateZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* body);
