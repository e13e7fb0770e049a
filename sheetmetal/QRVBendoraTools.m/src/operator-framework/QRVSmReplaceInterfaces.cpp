/*
 * Resolves an interface's exact name to its identifier through one ordered array. Each entry
 * stores a function rather than an identifier, so ClassId is called just for the entry that
 * matches. Both tables are this same array: the caller's choice of table decides how far the
 * search runs.
 */
#include "QRVSmReplaceInterfaces.h"

#include <array>
#include <utility>

#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVISpecObject.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSurface.h"

namespace {

using Entry = std::pair<std::string_view, const QRVInterfaceId& (*)()>;

// The attribute table is the first part of the tools' table.
constexpr std::size_t attributeNames = 16;
// Order carries meaning here: the first attributeNames entries, QRVISpecObject to QRVIBorderREdge,
// are visible to both tables. A name inserted among them pushes the last one out unless that
// constant grows too.
const std::array<Entry, 21> interfaces{{
    {"QRVISpecObject", &QRVISpecObject::ClassId},
    {"QRVICkeParm", &QRVICkeParm::ClassId},
    {"QRVISketch", &QRVISketch::ClassId},
    {"QRVIMfBRep", &QRVIMfBRep::ClassId},
    {"QRVIJWDPlane", &QRVIJWDPlane::ClassId},
    {"QRVIJWDPointOnPlane", &QRVIJWDPointOnPlane::ClassId},
    {"QRVIJWDExtrude", &QRVIJWDExtrude::ClassId},
    {"QRVIMfPlane", &QRVIMfPlane::ClassId},
    {"QRVPlane", &QRVPlane::ClassId},
    {"QRVIMfZeroDimResult", &QRVIMfZeroDimResult::ClassId},
    {"QRVIMfMonoDimResult", &QRVIMfMonoDimResult::ClassId},
    {"QRVIMfBiDimResult", &QRVIMfBiDimResult::ClassId},
    {"QRVIMfFsur", &QRVIMfFsur::ClassId},
    {"QRVIMfRedge", &QRVIMfRedge::ClassId},
    {"QRVIREdge", &QRVIREdge::ClassId},
    {"QRVIBorderREdge", &QRVIBorderREdge::ClassId},
    {"QRVSurface", &QRVSurface::ClassId},
    {"QRVCurve", &QRVCurve::ClassId},
    {"QRVEdge", &QRVEdge::ClassId},
    {"QRVWire", &QRVWire::ClassId},
    {"QRVPoint", &QRVPoint::ClassId},
}};

}  // namespace

const QRVInterfaceId* QRVSmReplaceInterfaces::Find(std::string_view name, Table table) {
  // QRVCurve is at index 17, so it is found with Table::Tools and gives null with
  // Table::Attribute, whose search ends at index 15.
  const std::size_t size = table == Table::Attribute ? attributeNames : interfaces.size();
  for (std::size_t index = 0; index < size; ++index)
    if (interfaces[index].first == name) return &interfaces[index].second();
  return nullptr;
}
