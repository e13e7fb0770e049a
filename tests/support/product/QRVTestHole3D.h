// The sheet-metal 3D hole as the tests make it: through the part-design hole's creation, with the 3D
// hole's start-up and its two view extensions, inserted in the part; and the counterbore and thread
// that the tests give a drilled hole; the row and the mirror that copy a feature.
#pragma once

#include <numbers>

#include "QRVIPrtHole.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathVector.h"
#include "QRVSheetPart.h"

inline constexpr double pi = std::numbers::pi;

inline constexpr const char* Hole3DFlatExtension = "`QRVSm_Hole3D_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
inline constexpr const char* Hole3DFoldedExtension =
    "`QRVSm_Hole3D_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// Makes the sheet-metal 3D hole start-up for the part-design hole's creation, inserted in the part.
class Hole3DMaker : public QRVPrtFHole {
 public:
  QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var container) override;
  QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container) override;
};

// The feature of the face of the last feature's result in the view nearest the point.
QRVISpecObject_var SelectedFace(const SheetPart& part, const char* view, const QRVMathPoint& at);

// The feature of the face of the feature's result in the view nearest the point, by the distance to the
// face's surface and to its box.
QRVISpecObject_var NearestFace(QRVISpecObject* feature, const char* view, const QRVMathPoint& at);

// Counterbore of 12 x 0.5.
void Counterbore(const QRVISpecObject_var& hole);
// Thread of 10, depth 1.5, pitch 1.5, on the side given (0 right-handed), or on the hole's default one.
void Thread(const QRVISpecObject_var& hole, int side = -1);

// A row of `count` copies of the item along x (or the direction given) at the pitch (mm), the first one
// the item itself.
QRVIZLP_Pattern_var RowAlongX(const SheetPart& part, const QRVISpecObject_var& item, int count, double pitch,
                              const QRVMathVector& along = {1, 0, 0});
// A crown of three copies of the item about the vertical axis through (50, 25), a quarter turn apart.
QRVIZLP_Pattern_var CrownAbout5025(const SheetPart& part, const QRVISpecObject_var& item);
// The mirror of the item through the plane x = 50.
QRVISpecObject_var MirrorAboutX50(const SheetPart& part, const QRVISpecObject_var& item);
// The mirror through the plane at x across the sheet: of the item, or of the whole body when there is none.
QRVISpecObject_var MirrorAboutX(const SheetPart& part, double x, const QRVISpecObject_var& item = nullptr);
