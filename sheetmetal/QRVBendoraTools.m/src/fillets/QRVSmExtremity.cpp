// The kinds of extremity, their records and their dumps.
#include "QRVSmExtremity.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "QRVBendoraInternalError.h"

namespace {
// Creates, saves, loads and dumps the kinds of extremity, and gives the two reliefs their cutting
// direction. A record is a type code followed by the values of that kind, if it has any.
// UnStreamList reads the code, has GetType and Create turn it into an object, then lets that
// object read its own values. The type codes therefore tie together the saved data, the switch in
// Create and the order of typeTexts.
constexpr char unknownTypeKey[] = "QRVBendoraInternalError_ERR_0120";
// The least record: its type code.
constexpr std::size_t typeBytes = 2;

// The dump line of each type, by code.
constexpr std::array<const char*, 7> typeTexts = {
    "",
    "Type : Min ",
    "Type : Min Square Relief",
    "Type : Min Round Relief",
    "Type : Max ",
    "Type : Max Linear ",
    "Type : Max Curved  ",
};
}  // namespace

// Any code outside the range becomes None, for which Create returns null. A code of 9, for
// instance, ends as an error in UnStreamList.
QRVSmExtremity::Type QRVSmExtremity::GetType(const short& code) {
  return code >= Min && code <= MaxCurved ? static_cast<Type>(code) : None;
}

// The caller owns the new object.
QRVSmExtremity* QRVSmExtremity::Create(Type type) {
  switch (type) {
    case Min:
      return new QRVSmMinExtremity;
    case MinSquareRelief:
      return new QRVSmSquareReliefExtremity;
    case MinRoundRelief:
      return new QRVSmRoundReliefExtremity;
    case Max:
      return new QRVSmMaxExtremity;
    case MaxLinear:
      return new QRVSmMaxLinearExtremity;
    case MaxCurved:
      return new QRVSmMaxCurvedExtremity;
    case None:
      break;
  }
  return nullptr;
}

void QRVSmExtremity::Stream(QRVKBWStream& stream) const { StreamType(stream); }

// Not the mirror of Stream: the type code has already been consumed to choose the class, so an
// override reads the values only.
void QRVSmExtremity::UnStream(QRVKBWStream&) {}

void QRVSmExtremity::StreamType(QRVKBWStream& stream) const { stream.WriteShort(GetExtremityType()); }

void QRVSmExtremity::Dump(QRVKBWOutput& output) const {
  output << "-- Dump Extremity -- " << '\n';
  DumpExtremityType(output);
  DumpValues(output);
  output << "-- End Dump Extremity -- " << '\n';
}

void QRVSmExtremity::DumpValues(QRVKBWOutput&) const {}

// The type is used directly as an index, so a new type needs its text at the matching position.
void QRVSmExtremity::DumpExtremityType(QRVKBWOutput& output) const {
  output << typeTexts[GetExtremityType()] << '\n';
}

void QRVSmExtremity::StreamList(QRVKBWStream& stream, const QRVList<QRVSmExtremity*>& extremities) {
  std::uint32_t count = 0;
  // Null entries are skipped here and in the writing loop alike, so the count matches the records.
  // Three entries with one null give a count of 2.
  for (const QRVSmExtremity* extremity : extremities) count += extremity != nullptr;
  stream.WriteULong(count);
  for (const QRVSmExtremity* extremity : extremities)
    if (extremity) extremity->Stream(stream);
}

// A record of no known type fails the load: its values could not be told from the next record.
void QRVSmExtremity::UnStreamList(QRVKBWStream& stream, QRVList<QRVSmExtremity*>& extremities) {
  std::uint32_t count = 0;
  stream.ReadCount(count, typeBytes);
  // Records gather in a local list, so a failure halfway leaves the caller's list as it was.
  QRVList<QRVSmExtremity*> read;
  try {
    for (std::uint32_t entry = 0; entry < count; ++entry) {
      std::int16_t code = 0;
      stream.ReadShort(code);
      // Until it joins the list, the object is held by the unique_ptr, which frees it if UnStream
      // throws.
      std::unique_ptr<QRVSmExtremity> extremity(Create(GetType(code)));
      if (!extremity) {
        QRVHandle<QRVBendoraInternalError> error =
            QRVMake<QRVBendoraInternalError>(unknownTypeKey, QRVBendoraInternalError::ClassName());
        error->SetNLSDiagnosticParams({QRVUnicodeString(std::to_string(code).c_str())});
        error->QRVBendoraInternalError::Throw(__FILE__, __LINE__);
      }
      extremity->UnStream(stream);
      read.Append(extremity.release());
    }
  } catch (...) {
    // The list does not delete what it points to, so the objects already read are freed by hand.
    for (QRVSmExtremity* extremity : read) delete extremity;
    throw;
  }
  // The new objects go after any the caller already had, and their ownership passes with them.
  for (QRVSmExtremity* extremity : read) extremities.Append(extremity);
}

// --- Relief values

void QRVSmReliefRootExtremity::Stream(QRVKBWStream& stream) const {
  StreamType(stream);
  stream.WriteDouble(_axialLength);
  stream.WriteDouble(_radialLength);
  stream.WriteDouble(_thickness);
}

// The order of the three values must match Stream.
void QRVSmReliefRootExtremity::UnStream(QRVKBWStream& stream) {
  stream.ReadDouble(_axialLength);
  stream.ReadDouble(_radialLength);
  stream.ReadDouble(_thickness);
}

void QRVSmReliefRootExtremity::DumpValues(QRVKBWOutput& output) const {
  output << "Axial Length " << _axialLength << '\n';
  output << "Radial Length " << _radialLength << '\n';
  output << "Thickness " << _thickness << '\n';
}

// --- Cutting directions

HRESULT QRVSmSquareReliefExtremity::GetNewCuttingDirection(double tolerance, const QRVMathVector& A,
                                                           const QRVMathVector& C,
                                                           QRVMathVector& direction) const {
  // A radial length of practically zero leaves no depth to cut along A, so C is used. With a
  // tolerance of 0.001, a length of 0 gives C and a length of -5 or 5 gives -A.
  direction = std::abs(GetRadialLength()) < tolerance ? C : -A;
  return S_OK;
}

HRESULT QRVSmRoundReliefExtremity::GetNewCuttingDirection(double, const QRVMathVector& A,
                                                          const QRVMathVector&,
                                                          QRVMathVector& direction) const {
  // Neither the tolerance nor C plays a part here, whatever the relief's lengths.
  direction = -A;
  return S_OK;
}
