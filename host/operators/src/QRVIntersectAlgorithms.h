// The intersections by kind of operands. Each answers a body that is not yet completed, or null.
#pragma once

#include "QRVOperatorKit.h"

// Wires of two shells (or solids), oriented along N(B) x N(A). The faces of A and B that coincide over
// a zone of area come back in `confused`.
QRVBody* QRVIntersectShells(QRVGeoFactory& factory, const QRVBody& first, const QRVBody& second,
                            const QRVJournalWriter& journal, std::vector<QRVFace*>& confused);
// Crossings and common stretches of a wire body with a shell or a wire body.
QRVBody* QRVIntersectWireShell(QRVGeoFactory& factory, const QRVBody& wire, const QRVBody& shell,
                               const QRVJournalWriter& journal);
QRVBody* QRVIntersectWires(QRVGeoFactory& factory, const QRVBody& first, const QRVBody& second,
                           const QRVJournalWriter& journal);

// The faces of a shell with which an intersection result borders a zone of coincidence.
void QRVRecordConfusion(const QRVBody& intersection, const std::vector<QRVFace*>& faces);
bool QRVHasConfusion(const QRVBody& intersection, const QRVBody& shell);
