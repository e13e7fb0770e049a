// The sewing of skins into solids.
//
// QRVTopSewSkin replaces part of a solid's boundary by the shells of a skin whose border lies on that
// boundary. With the global orientation 1 the material is on the side to which the skin's N points, and
// any other value reverses this: the wall of a hole has its N pointing away from its axis. Border edges
// without a link to the solid are laid down first, and no edge is ever moved. The solid's faces are cut
// along the border, the side away from the material is discarded, and the skin's own faces go into the
// result, which may have several lumps. Nothing is merged. A border off the solid throws. A border that
// runs along an edge of the solid is sewn to that edge, or to its piece between the border's ends, and a
// vertex of the skin on a vertex of the solid becomes that vertex.
//
// The journal is written when the result is fetched, into the journal given then: a cut face gets one 23
// per kept piece, with itself as the only parent, a discarded face a 26, and a face of the skin, used as
// it is, a 27, or a 23 when it had to be made again on the solid's edges or vertices.
//
// QRVDynTrimSew sews one shell whose ends need not lie on the solid: it relimits the shell by the solid,
// reporting a shortened face by a 23, and sews what is inside; a shell that ends inside the material
// throws. Its journal is written during the run.
#pragma once

#include <memory>

#include "QRVFace.h"
#include "QRVTopOperator.h"

struct QRVSewOrders;

class QRV_EXPORT QRVTopSewSkin : public QRVTopOperator {
 public:
  QRVTopSewSkin(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid, QRVBody* skin);
  ~QRVTopSewSkin() override;

  void SetGlobalOrientation(int orientation) { _orientation = orientation; }
  // No edge is ever moved and nothing is merged, so these change nothing.
  void SetSewSkinDisableGeometricProjection(int) {}
  void SetSimplification(int) {}

  using QRVTopOperator::GetResult;
  // The result, with the journal written into the journal given.
  QRVBody* GetResult(QRVKBWJournalList* journal);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _solid;
  QRVBody* _skin;
  int _orientation = 1;
  std::unique_ptr<QRVSewOrders> _orders;
};

QRV_EXPORT QRVTopSewSkin* QRVCreateSewSkin(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid,
                                           QRVBody* skin);

class QRV_EXPORT QRVDynTrimSew : public QRVTopOperator {
 public:
  QRVDynTrimSew(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid);

  // The faces are a hint; the shell of the skin body is sewn into the solid with the orientation.
  void SetSewData(const QRVListPtrQRVFace& faces, QRVBody* solid, QRVShell* solidShell, QRVBody* skin,
                  QRVShell* skinShell, int orientation = 1);
  // Accepted and ignored.
  void SetSewOption(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _solid;
  QRVBody* _skin = nullptr;
  QRVShell* _skinShell = nullptr;
  int _orientation = 1;
};

QRV_EXPORT QRVDynTrimSew* QRVCreateDynTrimSew(QRVGeoFactory* factory, const QRVTopData* topData,
                                              QRVBody* solid);
