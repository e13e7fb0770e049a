// The kinds of element that may replace an input of a fold or unfold feature: both face lists take B-rep
// selections, and no other attribute has a rule.
#pragma once

#include "QRVList.h"
#include "QRVString.h"

// Sets the output to a new list of alternatives for the attribute, each a new list of interface
// identifiers, which the caller owns. Null and E_FAIL for an attribute without a rule, or when the rules
// cannot be made.
HRESULT QRVSmFoldUnfoldRequestedBehavior(const QRVUnicodeString& attribute, QRVList<void*>*& behaviours);
