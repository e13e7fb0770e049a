// The marks of mobile bend limit lines: put on edges, read back edge by edge, and gathered per wire of a
// shape into records.
#include "QRVSmMobileBTL.h"

#include <cstdint>

#include "QRVBody.h"
#include "QRVKBWStream.h"
#include "QRVSmFlatBendMarks.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmKeepSideUtilities.h"

// Initialising this constant makes the registration call while the library loads, before the code
// below creates or looks up a mark by its id.
static const short registered = QRVZLPMobileBTLAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPMobileBTLAttribute::Stream(QRVKBWStream& stream) const {
  if (const HRESULT base = QRVZLPAttribute::Stream(stream); FAILED(base)) return base;
  stream.WriteLong(static_cast<std::int32_t>(_tag), "");
  return S_OK;
}

HRESULT QRVZLPMobileBTLAttribute::UnStream(QRVKBWStream& stream) {
  // The base record is read first because Stream writes it first; the tag's long must follow at
  // the same place. If the base part fails, the mark keeps the tag it had.
  if (const HRESULT base = QRVZLPAttribute::UnStream(stream); FAILED(base)) return base;
  std::int32_t tag = 0;
  stream.ReadLong(tag, "");
  _tag = tag;
  return S_OK;
}

QRVSmMobileBTL::QRVSmMobileBTL(const QRVListPtrQRVCell& edges, const int& tag) : _edges(edges), _tag(tag) {}

QRVSmMobileBTL::~QRVSmMobileBTL() = default;

HRESULT QRVSmMobileBTL::GetEdgesAndDiezele(QRVListPtrQRVCell& edges, int& tag) const {
  edges = _edges;
  // The constructor widens an int to a double, which holds it exactly, so a tag such as 1207 comes
  // back as 1207.
  tag = static_cast<int>(_tag);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::MarkMobileBTL(const QRVGeometry_var& geometry, const int& tag) {
  if (!geometry) return E_FAIL;
  auto* mark = static_cast<QRVZLPMobileBTLAttribute*>(
      QRVKBWAttribute::CreateAttribute(QRVZLPMobileBTLAttribute::GetId()));
  if (!mark) return E_FAIL;
  mark->SetTag(tag);
  mark->AddLink(geometry.Get());
  geometry->PutAttribute(mark);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::MarkMobileBTL(const QRVSmMobileBTL* record) {
  if (!record) return E_FAIL;
  QRVListPtrQRVCell edges;
  int tag = 0;
  record->GetEdgesAndDiezele(edges, tag);
  // A failing edge does not stop the loop: the edges after it are still marked, and the failure is
  // returned at the end. Null edges are skipped, and an empty record succeeds.
  HRESULT status = S_OK;
  for (QRVCell* edge : edges)
    if (edge && FAILED(MarkMobileBTL(QRVGeometry_var(edge), tag))) status = E_FAIL;
  return status;
}

// Edges marked before mobile lines had marks of their own carry the keep-side number instead.
HRESULT QRVSmFlatBendTools::GetMarkedMobileBTLDiezele(const QRVGeometry_var& geometry, int& tag) {
  if (geometry)
    if (const auto* mark = static_cast<const QRVZLPMobileBTLAttribute*>(
            geometry->GetAttribute(QRVZLPMobileBTLAttribute::GetId()))) {
      tag = mark->GetTag();
      return S_OK;
    }
  // A null geometry also ends up here, so the keep-side reader decides the result for it.
  return QRVSmKeepSideUtilities(geometry).GetIntegerAttribute(tag);
}

// Makes one record per domain, or fails as a whole: if the second of three domains has no marked
// edge, the record of the first is dropped and no tags are returned.
HRESULT QRVSmFlatBendTools::ReadMobileBTLs(const QRVGeometry_var& geometry, const QRVBody_var& body,
                                           QRVListPtrQRVSmMobileBTL& records, QRVList<int>& tags) {
  if (!geometry) return E_FAIL;
  QRVList<QRVDomain*> domains;
  if (auto* asBody = dynamic_cast<QRVBody*>(geometry.Get()))
    domains = asBody->GetDomains();
  else if (auto* domain = dynamic_cast<QRVDomain*>(geometry.Get()))
    domains.Append(domain);
  else
    return E_FAIL;
  if (domains.IsEmpty()) return E_FAIL;

  QRVListPtrQRVSmMobileBTL read;
  QRVList<int> readTags;
  for (QRVDomain* domain : domains) {
    QRVListPtrQRVCell edges;
    int domainTag = 0;
    for (QRVCell* edge : domain->GetAllCells(1)) {
      // Edges without a carrier in the given body are passed over, even when they are marked.
      if (edge->GetCarriers(body.Get()).IsEmpty()) continue;
      int tag = 0;
      if (SUCCEEDED(GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag))) {
        edges.Append(edge);
        // A record has a single tag, so when the edges of a domain differ, the last marked one
        // decides.
        domainTag = tag;
      }
    }
    if (edges.IsEmpty()) {
      // These records have not reached the caller yet, so nobody else would delete them.
      for (QRVSmMobileBTL* record : read) delete record;
      records.RemoveAll();
      return E_FAIL;
    }
    read.Append(new QRVSmMobileBTL(edges, domainTag));
    readTags.Append(domainTag);
  }
  // The output lists grow only once every domain has succeeded. Records and tags are appended in
  // the same order, so the entries added to both correspond, and the caller now holds the record
  // pointers.
  records.Append(read);
  tags.Append(readTags);
  return S_OK;
}

HRESULT QRVSmFlatBendMarks::GetMarkedMobileBTLDiezele(QRVGeometry* geometry, int& tag) {
  return QRVSmFlatBendTools().GetMarkedMobileBTLDiezele(QRVGeometry_var(geometry), tag);
}
