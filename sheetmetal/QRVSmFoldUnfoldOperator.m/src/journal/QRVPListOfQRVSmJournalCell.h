// A list of chain records. Whoever holds a list of records owns them and deletes them.
#pragma once

#include "QRVList.h"
#include "QRVSmJournalCell.h"

using QRVListPtrQRVSmJournalCell = QRVList<QRVSmJournalCell*>;
