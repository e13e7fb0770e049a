// The kinds of element that may replace a support of a multi corner relief's corner: a face selection
// for each of the three supports, and no rule for any other attribute.
#pragma once

#include "QRVList.h"
#include "QRVString.h"

// Sets the output to a new list of alternatives for the attribute, each a new list of interface
// identifiers, which the caller owns. Null and E_FAIL for an attribute without a rule.
HRESULT QRVSmMultiCornerReliefSupportRequestedBehavior(const QRVUnicodeString& attribute,
                                                       QRVList<void*>*& behaviours);
