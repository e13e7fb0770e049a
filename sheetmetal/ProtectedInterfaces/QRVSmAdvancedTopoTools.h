// Services that build and cut wire and shell bodies: wires relimited between the end planes of another,
// cut by two planes or by a body on both sides, extended up to limits, given the sharp vertices of another
// curve; skins offset, curves offset along a skin, face-face fillets, and loose faces or edges gathered
// into one body.
//
// A service that runs operators runs them on a journal of its own, which it then nests in the caller's.
// Inputs are never changed nor removed; temporary bodies are removed before returning.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVString.h"

class QRV_EXPORT QRVSmAdvancedTopoTools {
 public:
  QRVSmAdvancedTopoTools() = default;

  // Wires.
  // The part of the wire between the planes normal to the reference wire at its two ends.
  static HRESULT LimitWire(QRVGeoFactory_var& factory, const QRVBody_var& referenceWire,
                           const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData);
  // The pieces of the wire beyond the first plane, between the planes and beyond the second plane; the
  // side tells whether the wire starts (1) or ends (-1) beyond the first plane.
  static HRESULT SplitWireWithPlanes(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                     QRVBody_var firstPlane, QRVBody_var secondPlane, QRVBody_var& firstPart,
                                     QRVBody_var& middlePart, QRVBody_var& secondPart, QRVTopData* topData,
                                     int& side);
  // The wire cut by the cutter twice: keeping the part that holds the first cells and not the second
  // ones, then, on a copy of the wire, the part that holds the second cells. The second cut reports into
  // a new top data handed to the caller, who nests its journal and deletes it.
  static HRESULT SplitWireBothSides(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                    const QRVBody_var& wire, const QRVBody_var& cutter,
                                    QRVListPtrQRVCell& firstCells, QRVListPtrQRVCell& secondCells,
                                    QRVBody_var& firstResult, QRVBody_var& secondResult,
                                    QRVTopData*& secondTopData);
  // The wire extended at both ends until it passes the limits, laid on the support when asked.
  static HRESULT ExtrapolateWireUntil(QRVGeoFactory_var& factory, QRVTopData* topData,
                                      const QRVBody_var& wire, const QRVBody_var& firstLimit,
                                      const QRVBody_var& secondLimit, unsigned char layDown,
                                      const QRVBody_var& support, QRVBody_var& result);
  // The wire disconnected where the planes normal to the curve at its sharp vertices cross it.
  static HRESULT TransferVertices(const QRVGeoFactory_var& factory, const QRVBody_var& curve,
                                  const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData);

  // Shells. Journal mode 0 drops the creations of the last cut from its journal; any other mode makes its
  // new edges forget the faces they came from.
  // The skin cut along one arc per corner, each of the radius between the two limits of its rank and
  // turning positively about the skin's normal. A corner whose arc is not one wire fails the service and
  // is named in the failing corner; one whose computation fails is skipped. With corner cells, the arc of
  // a corner modifies the cell of its rank, or is created when there is none. Second limits or radii
  // fewer than the first limits fail it.
  static HRESULT CreateRelimitedShellFromCornerBetweenLimitEdges(
      const QRVGeoFactory_var& factory, const QRVBody_var& skin, const QRVListPtrQRVBody& firstLimits,
      const QRVListPtrQRVBody& secondLimits, const QRVRawColldouble& radii, QRVBody_var& result,
      short& failingCorner, QRVTopData* topData, const short& journalMode, QRVListPtrQRVCell* cornerCells);
  // The region of the skin that the closed wire encloses, facing the skin's way.
  static HRESULT SplitShellWithClosedWire(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                          const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData,
                                          const short& journalMode);
  // The side of the cut by the wire that the direction points to at the wire's edge of that rank.
  static HRESULT SplitShellWithClosedWire(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                          const QRVBody_var& wire, const int& edgeRank,
                                          QRVMathDirection& direction, QRVBody_var& result,
                                          QRVTopData* topData, const short& journalMode);

  // Offsets.
  // The skin moved along its normal; an offset within the resolution gives the skin itself. Journal mode 1
  // rewrites the offset's modifications as creations, their sources deleted.
  static HRESULT BuildSurfaceOffset(const QRVGeoFactory_var& factory, const double& offset,
                                    const QRVBody_var& skin, QRVBody_var& result, QRVTopData* topData,
                                    const int& journalMode);
  // The same, except that an offset within the resolution fails.
  static HRESULT BuildSurfaceOffset(const QRVGeoFactory_var& factory, const QRVUnicodeString& name,
                                    const double& offset, const QRVBody_var& skin, QRVBody_var& result,
                                    QRVTopData* topData, const int& journalMode);
  // The curve projected on the skin offset by the distance, which must not be 0.
  static HRESULT ComputeCurveOffset(const QRVGeoFactory_var& factory, const QRVBody_var& skin,
                                    const QRVBody_var& curve, const double& offset, QRVBody_var& result);
  // The fillet of the radius between the shells of two bodies, by one of eight option sets.
  static HRESULT CreateFilletFaceFace(QRVGeoFactory_var& factory, const int& mode, const double& radius,
                                      const QRVBody_var& firstBody, const int& firstOrientation,
                                      const QRVBody_var& secondBody, const int& secondOrientation,
                                      QRVTopData* topData, QRVBody_var& result, QRVFace* firstFace,
                                      QRVListPtrQRVGeometry* outputCells, QRVRawCollint* outputNumbers,
                                      QRVFace* secondFace);

  // Assemblies.
  // One shell of the faces, one wire of the edges; other cells are skipped.
  static HRESULT CreateShellFromListOfFaces(const QRVGeoFactory_var& factory, const QRVListPtrQRVCell& faces,
                                            QRVBody_var& result);
  static HRESULT CreateWireFromListOfEdges(const QRVGeoFactory_var& factory, const QRVListPtrQRVCell& edges,
                                           QRVBody_var& result);
  // One body whose wires chain the edges through their common vertices.
  static HRESULT CreateWireFromListOfEdgesWithCommonVertex(const QRVGeoFactory_var& factory,
                                                           const QRVListPtrQRVCell& edges,
                                                           QRVBody_var& result);
};
