// The faces of a sheet's shells filed by the boxes they take, so that the reliefs of many corners of one
// sheet each find the faces about their corner without reading every face of the part. The shells are
// filed as they are first asked for and stay as they were then: the index serves one body that does not
// change while it is asked.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "QRVMathBox.h"
#include "QRVTypes.h"

class QRVDomain;

class QRV_EXPORT QRVSmFacesInReach {
 public:
  QRVSmFacesInReach();
  ~QRVSmFacesInReach();
  QRVSmFacesInReach(const QRVSmFacesInReach&) = delete;
  QRVSmFacesInReach& operator=(const QRVSmFacesInReach&) = delete;

  // The positions in the shell of its faces whose boxes meet the reach, touching included, in the
  // shell's order. A face without a box meets nothing.
  std::vector<int> Within(const QRVDomain& shell, const QRVMathBox& reach);

 private:
  class Grid;
  std::map<const QRVDomain*, std::unique_ptr<Grid>> _shells;
};
