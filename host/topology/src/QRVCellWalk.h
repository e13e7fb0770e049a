// The cells below a cell or in a domain, in the order of the body walk.
#pragma once

#include "QRVCell.h"
#include "QRVDomain.h"

// Its cells of that dimension (-1 for all lower ones), each once.
QRVList<QRVCell*> QRVCellsBelow(const QRVCell& cell, int dimension);
// The cells of the domain and theirs, each once.
QRVList<QRVCell*> QRVCellsIn(const QRVDomain& domain, int dimension);
