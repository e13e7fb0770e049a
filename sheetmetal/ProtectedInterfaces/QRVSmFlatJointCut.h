// The cut of a flat joint for the operators that rebuild a folded sheet in which two walls overlap where
// their bends cross at a corner of their support: the fold makes the joint that the flange made.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVMathVector.h"
#include "QRVString.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"

// Keeps the material of the two walls once at the corner of their support: the support's vertex there,
// the directions in which this wall and the other reach past it along their guides, and the support's
// normal; the walls' inner bend radius, the thickness and how far this wall's leg reaches. The cut body,
// whose faces keep the types, links and maps of the faces they come from, is the caller's, and so is the
// body; the orders go to the journal of the data. When the walls cannot be joined, the cut is null and the
// answer is the flat joint's failure, "QRVBendoraInputError_ERR_0427" (or "QRVBendoraInputError_ERR_0428"
// where a cut face grazes the other bend's skin) with the name.
HRESULT QRVSmKeepWallsOnceAtCorner(QRVGeoFactory* factory, QRVTopData& topData, QRVVertex* vertex,
                                   const QRVMathVector& own, const QRVMathVector& other,
                                   const QRVMathVector& normal, double radius, double thickness, double leg,
                                   const QRVUnicodeString& name, QRVBody* body, QRVBody*& cut);

// The unit tangent of the edge where it leaves the vertex, or null when the vertex does not end it.
QRVMathVector QRVSmLeavingTangent(const QRVEdge& edge, const QRVVertex* vertex);
