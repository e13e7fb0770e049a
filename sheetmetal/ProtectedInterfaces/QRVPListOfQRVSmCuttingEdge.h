// The list of cutting edges that operators hand to one another.
#pragma once

#include "QRVSmCuttingEdge.h"
