// A sheet-metal solid for the tests: a feature of late type "QRVSmSolid", placed last, whose result in
// each view is a body over the cells of a given body, so that the attributes those cells carry are its
// own. Its read values are those of a solid.
#pragma once

#include "QRVBody.h"
#include "QRVSheetPart.h"

// The solid after the part's last feature, with these results; build it with the part's update.
QRVISpecObject_var MakeTestSolid(SheetPart& part, QRVBody* folded, QRVBody* flat);

// The feature the solid answers as imported from (null: none).
void SetTestSolidSource(const QRVISpecObject_var& solid, const QRVISpecObject_var& source);
// The solid's read values' result of its import source in the view.
HRESULT TestSolidResultINFromSource(const QRVISpecObject_var& solid, const QRVUnicodeString& view,
                                    QRVISpecObject_var& result);
// Whether the solid has taken its thickness and sheet-metal parameters as its own.
bool TestSolidParametersValidated(const QRVISpecObject_var& solid);
