// A list of foreign map records. Whoever holds a list of records owns them and deletes them.
#pragma once

#include "QRVList.h"
#include "QRVSmFoldUnfoldMapForeign.h"

using QRVListPtrQRVSmFoldUnfoldMapForeign = QRVList<QRVSmFoldUnfoldMapForeign*>;
