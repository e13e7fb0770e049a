// Skins enlarged across their free edges, on the same surfaces.
//
// Each pushed free edge moves outwards, square to itself across its face's surface, and its face grows to
// it. Consecutive pushed edges of a face meet where their images cross. The growth ends at right angles to
// the moved edges: a new side edge joins each old end vertex to its image, or, where the border edge beyond
// goes straight on that way along its own curve, that edge is lengthened. Faces, moved edges and lengthened
// edges are modifications, and a side edge is created from its old vertex.
#pragma once

#include <vector>

#include "QRVEdge.h"
#include "QRVTopOperator.h"

struct QRVSkinPush;

// What the skin extrapolations share: the skin and its free edges to push.
class QRV_EXPORT QRVSkinPushOperator : public QRVTopOperator {
 public:
  ~QRVSkinPushOperator() override;

 protected:
  QRVSkinPushOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin);
  // Sets the result: the skin extended by the pushes, or the pieces added alone.
  int Extend(bool propagate, bool onlyAdded);

  QRVBody* _skin;
  std::vector<QRVSkinPush> _pushes;
};

// Pushes by lengths, which may be 0.
class QRV_EXPORT QRVSkinExtrapol : public QRVSkinPushOperator {
 public:
  QRVSkinExtrapol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
      : QRVSkinPushOperator(factory, topData, skin) {}
  void Append(QRVEdge* edge, double length);
  void Append(const QRVListPtrQRVEdge& edges, double length);
  // 1, the default, also pushes the free edges tangent to the appended ones, alike.
  void SetPropagationMode(int mode) { _propagate = mode != 0; }
  // The growth ends at right angles to the moved edges in both modes.
  void SetExtremitiesMode(int) {}

 protected:
  int RunOperator() override { return Extend(_propagate, false); }

 private:
  bool _propagate = true;
};

QRV_EXPORT QRVSkinExtrapol* QRVCreateSkinExtrapol(QRVGeoFactory* factory, const QRVTopData* topData,
                                                  QRVBody* skin);

// Pushes up to a limit body, which every pushed edge must meet, and gives the whole skin.
class QRV_EXPORT QRVFuzzyExtrapolOpe : public QRVSkinPushOperator {
 public:
  QRVFuzzyExtrapolOpe(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
      : QRVSkinPushOperator(factory, topData, skin) {}
  // The shell is accepted and ignored.
  void Append(const QRVListPtrQRVEdge& edges, QRVBody* limit, QRVBody* shell = nullptr);
  // 1 gives only the added pieces, as QRVSkinExtrapolation does; 0, the default, the whole skin.
  void SetKeepOnlyExtrapolatedArea(int only) { _onlyAdded = only != 0; }

 protected:
  int RunOperator() override;

 private:
  bool _onlyAdded = false;
};

QRV_EXPORT QRVFuzzyExtrapolOpe* QRVCreateFuzzyExtrapolOpe(QRVGeoFactory* factory, const QRVTopData* topData,
                                                          QRVBody* skin);

// Pushes the edges of the wires up to the limit, and gives only the added pieces: each on the surface of the
// face it extends, bounded by the old edges, the sides and the moved edges, and created from that face.
class QRV_EXPORT QRVSkinExtrapolation : public QRVSkinPushOperator {
 public:
  QRVSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin, QRVBody* wires);
  // The mode is accepted and ignored.
  void SetUntilBody(QRVBody* limit, int mode = 1);
  // Accepted and ignored.
  void SetBorderMode(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _wires;
  QRVBody* _limit = nullptr;
};

QRV_EXPORT QRVSkinExtrapolation* QRVCreateSkinExtrapolation(QRVGeoFactory* factory, const QRVTopData* topData,
                                                            QRVBody* skin, QRVBody* wires);
