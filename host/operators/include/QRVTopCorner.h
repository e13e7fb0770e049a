// Corners on a skin: the arcs of a radius tangent to two wires, and the faces that fill a concave corner.
#pragma once

#include "QRVDynOperator.h"
#include "QRVFace.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"

// The arcs of the radius that are tangent to both wires, touch them within their ends and lie on the
// support, each as one wire of the result, in the order of the edges they touch. A radius that is too large
// gives none, without an error, so that a caller can retry on longer wires. Each arc runs counter-clockwise
// about the support's oriented normal, whichever wire came first, so that the corner is on its right.
//
// With the relimitation -1 for both wires, each solution is instead the closed wire of the arc and the two
// stretches up to the corner where the wires meet, which are pieces of the input edges.
//
// The arc is created from the two edges it touches, and so are its end vertices; a stretch is a modification
// of its edge.
class QRV_EXPORT QRVTopCorner : public QRVTopOperator {
 public:
  QRVTopCorner(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire1, QRVBody* wire2,
               QRVBody* support, double radius);

  // For the wire 1 or 2: 0 gives the arc alone, -1 also the wire's stretch up to the corner.
  void SetWireRelimitation(int wire, int mode);
  // Choices of solutions and tolerances that this host has no use for; they are kept.
  void SetSolutionChoice(int, int, int) {}
  void SetTangencyTolerances(int, double, double) {}
  void SetExtrapolationMode(int) {}

  int GetNumberOfSolutions() const { return _solutions; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _wires[2];
  QRVBody* _support;
  double _radius;
  int _relimitation[2] = {0, 0};
  int _solutions = 0;
};

QRV_EXPORT QRVTopCorner* CreateTopCornerBiTgt(QRVGeoFactory* factory, const QRVTopData* topData,
                                              QRVBody* wire1, QRVBody* wire2, QRVBody* support,
                                              double radius);
QRV_EXPORT QRVTopCorner* CreateTopOpCornerForXGT(QRVGeoFactory* factory, const QRVTopData* topData,
                                                 QRVBody* wire1, QRVBody* wire2, QRVBody* support,
                                                 double radius);

// The face that fills a concave corner of a skin at one of its vertices: from the vertex along the two
// border edges of the skin that meet there, closed by the arc of the radius tangent to both, or for the
// chamfer by the straight edge between the lengths d1 and d2 (d1 along the border edge on the first side
// face). It is on the very surface object of the skin face that it extends and oriented like it. It has a
// vertex at the corner, two edges that lie on the skin's border edges and the closing edge without links.
//
// The face is created from the skin face, its border edges from the skin's border edges with the infos 1
// and 2 (by the side face, the first one first) and the closing edge from the skin face with the info 3.
// The solid and its edges at the corner are only referred to.
class QRV_EXPORT QRVTopCornerFace : public QRVTopOperator {
 public:
  enum Kind { Round = 0, Chamfer = 1 };
  QRVTopCornerFace(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid, QRVBody* skin,
                   QRVVertex* vertex, Kind kind, double d1, double d2, const QRVListPtrQRVCell& edges,
                   const QRVListPtrQRVFace& sideFaces);
  // A setting that this host has no use for; it is kept.
  void SetCornerMode(int mode) { _mode = mode; }
  // 1 on success, as the callers expect of this operator; errors are thrown.
  int Run() override;

 protected:
  int RunOperator() override;

 private:
  QRVBody* _solid;
  QRVBody* _skin;
  QRVVertex* _vertex;
  Kind _kind;
  double _d1, _d2;
  QRVListPtrQRVCell _edges;
  QRVListPtrQRVFace _sideFaces;
  int _mode = 0;
};

QRV_EXPORT QRVTopCornerFace* QRVCreateCornerFace(QRVGeoFactory* factory, const QRVTopData* topData,
                                                 QRVBody* solid, QRVBody* skin, QRVVertex* vertex,
                                                 double radius, const QRVListPtrQRVCell& edges);
// The chamfer kind 0 is two lengths.
QRV_EXPORT QRVTopCornerFace* QRVPGMCreateCornerChamferFace(QRVGeoFactory* factory, const QRVTopData* topData,
                                                           QRVBody* solid, QRVBody* skin, QRVVertex* vertex,
                                                           int kind, double d1, double d2,
                                                           const QRVListPtrQRVCell& edges,
                                                           const QRVListPtrQRVFace& sideFaces);
