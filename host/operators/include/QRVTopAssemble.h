// Assembly: shells joined along free edges that coincide within the resolution, also where the two sides are
// cut differently or one is shorter, and wires joined at coincident ends. Rings close, unconnected inputs
// stay separate domains, and a single body is accepted.
//
// Each joined domain takes the orientation of the first input in it; the others are reversed by their signs
// alone, and that input's first face stays first with its sign. Two joined edges are reported as a merge into
// the edge of the earlier input; a free edge cut at the other side's vertices as a subdivision, and each face
// or edge rebuilt on new edges or vertices as a modification. Wire ends that become inner vertices are
// reported deleted. Domains that nothing touches are shared with the result.
#pragma once

#include <vector>

#include "QRVCell.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVHybAssemble : public QRVTopOperator {
 public:
  QRVHybAssemble(QRVGeoFactory* factory, QRVTopData* topData, const QRVListPtrQRVBody& bodies);
  // Two edges are joined only when at least one of them is listed.
  void SetCellsToMerge(const QRVListPtrQRVCell& cells) { _toMerge = cells; }

 protected:
  int RunOperator() override;

 private:
  QRVListPtrQRVBody _bodies;
  QRVListPtrQRVCell _toMerge;
};

QRV_EXPORT QRVHybAssemble* QRVCreateTopAssemble(QRVGeoFactory* factory, QRVTopData* topData,
                                                const QRVListPtrQRVBody& bodies);
QRV_EXPORT QRVHybAssemble* QRVCreateNewTopAssemble(QRVGeoFactory* factory, QRVTopData* topData,
                                                   const QRVListPtrQRVBody& bodies);

// Heals one wire body: its wires are joined at coincident ends, as assembly joins them. Its two settings,
// in this order:
// - SetKeepSeparateWires: 0 (the default) joins the wires; 1 leaves each wire as it is, shared with the
//   result.
// - SetSingleResult: 1 (the default) gives one body of all the healed wires; 0 gives one body per healed
//   wire, in the order of the wires, and the result is the first of them.
// The list holds the result bodies.
class QRV_EXPORT QRVBodyHealerOperator : public QRVTopOperator {
 public:
  QRVBodyHealerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  void SetKeepSeparateWires(int keep) { _keepSeparate = keep != 0; }
  void SetSingleResult(int single) { _single = single != 0; }
  const QRVListPtrQRVBody& GetResultList() const { return _results; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* WithoutRepeatedWires() const;

  QRVBody* _body;
  bool _keepSeparate = false;
  bool _single = true;
  QRVListPtrQRVBody _results;
};

QRV_EXPORT QRVBodyHealerOperator* QRVCreateBodyHealerOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                              QRVBody* body);

// The groups of vertices of the two bodies that coincide within the resolution, each group in the order of
// the walk, the first body's vertices first. Vertices that coincide with none form no group.
class QRV_EXPORT QRVTopGeometricalMapping : public QRVTopOperator {
 public:
  QRVTopGeometricalMapping(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first, QRVBody* second);
  const std::vector<QRVListPtrQRVCell>& GetGroups() const { return _groups; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _first;
  QRVBody* _second;
  std::vector<QRVListPtrQRVCell> _groups;
};

QRV_EXPORT QRVTopGeometricalMapping* QRVCreateTopGeometricalMapping(QRVGeoFactory* factory,
                                                                    QRVTopData* topData, QRVBody* first,
                                                                    QRVBody* second);

// The free edges of a shell that lie on a support, as one wire per connected run along the shell's
// borders, each linked to the cells of the support it lies on, and its vertices likewise. A null result
// when none lies there.
class QRV_EXPORT QRVTouchDownSkin : public QRVTopOperator {
 public:
  QRVTouchDownSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell, QRVBody* support);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _shell;
  QRVBody* _support;
};

QRV_EXPORT QRVTouchDownSkin* QRVCreateTouchDownSkin(QRVGeoFactory* factory, QRVTopData* topData,
                                                    QRVBody* shell, QRVBody* support);
