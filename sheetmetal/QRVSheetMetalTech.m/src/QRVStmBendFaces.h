// The faces of a bending process as it reads them off the sheet: its cells and supports widened to the
// faces linked to them across the thickness, and narrowed again to one skin by the side rule.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVISpecObject.h"
#include "QRVSmFaceType.h"

class QRVFace;

namespace QRVStmBendFaces {

// The cell as a face, or null for a cell of another dimension.
QRVFace* AsFace(QRVCell* cell);
// The face across the sheet from the cell, or null.
QRVFace* LinkedFace(QRVCell* cell);
// The cells, then the faces linked to them across the sheet, without repetition.
QRVListPtrQRVCell Widen(const QRVListPtrQRVCell& cells);
bool IsOfType(QRVCell* cell, QRVSmFaceType wanted);
// The faces of one type, walking the list from its last cell to its first.
QRVListPtrQRVCell OfType(const QRVListPtrQRVCell& cells, QRVSmFaceType wanted);
QRVListPtrQRVCell Reversed(const QRVListPtrQRVCell& cells);
QRVListPtrQRVCell Without(const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& removed);
// Widens the list, keeps the widened faces in `widened`, then leaves in the list the bottom faces, or the
// top ones on the top side; a list without a bottom face becomes the widened list reversed.
void ApplySideRule(QRVListPtrQRVCell& list, QRVListPtrQRVCell& widened, bool topSide);
// The view extension of a feature and its result body; false when the feature is a sheet feature
// without that extension. A feature that is no sheet feature gives neither, and true.
bool ViewOf(const QRVISpecObject_var& feature, const char* view, QRVISpecObject_var& extension,
            QRVBody_var& body);

}  // namespace QRVStmBendFaces
