// How an operator that makes copies of a body combines them with the original: the pattern takes the value
// as its mode.
#pragma once

enum QRVDynBooleanType : int {
  // The copies alone, each one a lump of its own, without the original and without fusing.
  QRVDynNoBoolean = 0
};
