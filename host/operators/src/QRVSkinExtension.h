// Skins enlarged across their free edges, on the same surfaces: what the skin extrapolations share.
//
// The pushed edges of a face that follow each other in a loop move together, as a run. Each edge of a run
// moves outwards, square to itself across the face's surface, by its length, and its neighbours in the run
// meet it where the images cross; or the run goes up to a limit, each of its vertices going out square to it
// until it meets the limit, and its images lie where the face's surface meets the limit. The run's two ends
// are joined to the old vertices by sides at right angles to the moved edges. A side that continues the
// border edge beyond the run, on that edge's own curve, lengthens that edge instead, when every face of the
// edge does so alike.
#pragma once

#include "QRVOperatorKit.h"

// A free edge of a skin to push: by a length, or up to a limit body.
struct QRVSkinPush {
  QRVEdge* edge;
  double length = 0;
  const QRVBody* limit = nullptr;
};

// The skin enlarged, or with onlyAdded the pieces added alone. With propagation, the free edges tangent to a
// pushed one are pushed too, alike. In the whole skin, faces, moved edges and lengthened edges are modified,
// and a side is created from its old vertex. A piece is created from its face, and its moved edges from
// theirs.
QRVBody* QRVExtendSkin(QRVGeoFactory& factory, const QRVBody& skin, std::vector<QRVSkinPush> pushes,
                       bool propagate, bool onlyAdded, const QRVJournalWriter& journal);
