// The limits of an extrusion between two limits: which one, how it is bounded and how a limiting
// face propagates.
#pragma once

// Index 0 is the start limit, 1 the end limit.
enum QRVTopLimit { QrvStartLimit = 0, QrvEndLimit = 1 };

enum QRVTopLimitType {
  QrvLimOffsetFromProfile = 0,
  QrvLimUntil = 1,
  QrvLimNextAlongAxis = 2,
  QrvLimLastAlongAxis = 3,
  QrvLimThruNextAlongAxis = 4
};

enum QRVTopPropagationType { QrvPropagSingle = 0, QrvPropagExtrapolated = 1, QrvPropagClosing = 2 };
