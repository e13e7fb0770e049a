// The pieces of a bend's skin that show past another strip. Where two strips cross at a flat joint and
// the bend reaches past the other wall's outer skin, that wall's cut and end take a bite out of this
// bend's skin: what is left of the skin is the bend face and, beyond the bite, a piece on the same
// surface that touches the face at the two ends of the bite only. The bite's border is the other strip's
// and goes to that strip's outline, laid flat by its own bend. This strip's border runs on along the
// piece: laid flat with the bend face, the piece, the face and the bite between them are one face, whose
// outline is the strip's own.
#pragma once

#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVList.h"

class QRVBody;
class QRVGeoFactory;
class QRVKBWJournalList;
class QRVSoftwareConfiguration;

// The faces of the body on the surface of one of the faces and of its skin that touch it at two vertices
// and along no edge, other than the faces. Across the other skin, only those one side of whose loop, from
// one vertex to the other, runs along faces of the same skin on other surfaces: the other bend's skin,
// where the two strips' skins cross. The whole sheet asks for that; a body of only the faces a bend
// carries holds no other bend's skin, and asks for the pieces beside its bites without it.
QRVListPtrQRVCell QRVSmPiecesBesideBites(QRVBody* body, const QRVListPtrQRVCell& faces, bool acrossOtherSkin);

// Each face of the body laid flat joined, as one face on its surface, with the image of the piece beyond
// each of its bites and the bites between them: the face keeps the side of its loop that holds one of the
// edges given, and each piece the side beyond its bite. The journal, which leads the pieces to their
// images, receives the merges and the deletion of the bites' borders; the body is replaced by one of the
// faces kept and joined, in their shells' orientations. Nothing changes where no piece is laid beside a
// face. It fails, body and journal unchanged, when the joined body cannot be made or when a piece that
// touches at the ends of a bite a face holding one of the edges cannot be joined with it: the strip's
// outline would stop short at the bite.
HRESULT QRVSmJoinPiecesBesideBites(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                   const QRVListPtrQRVCell& pieces, const QRVListPtrQRVEdge& sides,
                                   QRVKBWJournalList* journal, QRVBody*& body);
