// The simplifier: merges adjacent faces of a body that lie on the same geometry with the same N, on the
// same surface object or not, but never closes a full turn. It works in place on the unfrozen duplicate
// given to SetBody and has no separate result: the body gets new shells, and no cell or domain that other
// bodies share is edited. Edges that then continue each other on one line or arc, between the same faces,
// are joined too. A merged face gets a 25 from its parts, and a neighbour whose edges changed a 23.
#pragma once

#include "QRVCell.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVSimplifyOperator : public QRVTopOperator {
 public:
  QRVSimplifyOperator(QRVGeoFactory* factory, const QRVTopData* topData);

  void SetBody(QRVBody* body) { _body = body; }
  // Merges each named face with every neighbour it can be merged with.
  void SimplifyCells(const QRVListPtrQRVCell& faces);
  // The two tables are pooled: each named edge whose two faces can be merged goes, and each named face is
  // merged with its neighbours across such edges only.
  void SetReferenceCells(const QRVListPtrQRVCell& cells);
  void SimplifyByCells(const QRVListPtrQRVCell& cells);
  // Accepted; they change nothing.
  void SetDimensionToSimplify(int) {}
  void SetLocalGeometricSimplificationMode(int = 1) {}
  void HandleRemoteEdgesWithSameGeometry(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body = nullptr;
  QRVListPtrQRVCell _faces;   // merged with every neighbour
  QRVListPtrQRVCell _pooled;  // edges to remove
};
