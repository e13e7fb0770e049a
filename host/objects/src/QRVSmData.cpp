#include "QRVSmData.h"

namespace {

constexpr char nullText[] = "NULL";

}  // namespace

QRVSmData::~QRVSmData() = default;

QRVUnicodeString QRVSmData::GetNullString() { return nullText; }
