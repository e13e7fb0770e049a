// The shells that an imprint touched, as a graph: the faces beside each edge, the regions into which the
// cuts divide the faces, and the side of each cut on which a face lies.
//
// A face lies on side (sign in the loop) x (sign in the shell) of its edge, and a cut edge of sense 1 has
// the side to keep in mode 1 on its left, so a face beside a cut is on that side when the product of the
// three signs is 1. No normal is evaluated.
#pragma once

#include <unordered_map>
#include <vector>

#include "QRVImprint.h"

class QRVShellGraph {
 public:
  explicit QRVShellGraph(const QRVImprint& imprint);

  struct Side {
    QRVFace* face;
    short loopSign;
    short shellSign;
  };
  // The faces that the edge bounds in the imprinted shells.
  const std::vector<Side>& FacesBeside(const QRVEdge& edge) const;

  // Regions are counted from 0, in the order of their first faces.
  int GetRegionCount() const { return static_cast<int>(_regions.size()); }
  // The region of a face of a touched shell, or -1.
  int RegionOf(const QRVFace& face) const;
  // Its faces with their signs, in the order of the shells.
  const std::vector<QRVSignedFace>& FacesOf(int region) const { return _regions[region].faces; }
  // 1 when every cut that borders the region has it on the side kept in mode 1, -1 when every such cut has
  // it on the other side, 0 when the cuts disagree, and 2 when no cut borders it.
  int SideOf(int region) const { return _regions[region].side; }
  // 1 when the face beside the cut is on the side that mode 1 keeps, -1 otherwise.
  static short SideOf(const QRVCutEdge& cut, const Side& side) {
    return static_cast<short>(cut.sense * side.loopSign * side.shellSign);
  }

  // The edges of the imprinted shells that end at the vertex.
  const std::vector<QRVEdge*>& EdgesAt(const QRVVertex& vertex) const;
  // The vertices where exactly one cut ends, away from the border of its shell.
  std::vector<QRVVertex*> OpenEnds() const;

 private:
  struct Region {
    std::vector<QRVSignedFace> faces;
    int side = 2;
  };
  void Flood(const QRVImprint& imprint);
  void Classify(const QRVImprint& imprint);

  std::unordered_map<const QRVEdge*, std::vector<Side>> _beside;
  std::unordered_map<const QRVVertex*, std::vector<QRVEdge*>> _edgesAt;
  std::unordered_map<const QRVFace*, int> _regionOf;
  std::vector<Region> _regions;
  const QRVImprint& _imprint;
};
