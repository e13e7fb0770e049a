// The per-corner loop of the multi corner-relief operators, and its replay record:
//
//   root values (support body)
//   ULong   number of records
//   ...     each record, its 16-bit type first, then its fields
//   Double  thickness
#include "QRVSmMultiCornerReliefInternalOperator.h"

#include <cstdint>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmFacesInReach.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmSingleCornerReliefInternalOperator.h"

namespace {

// The least a record takes: its type, the counts of its three cell lists, three K-factors and either a
// wire-body tag or a dimension.
constexpr std::size_t leastProfileBytes = 2 + 3 * 4 + 3 * 8 + 4;

// A new record of a shaped type read from a replay, or null for any other type.
QRVSmProfile* MakeProfile(QRVSmProfile::Type type) {
  switch (type) {
    case QRVSmProfile::Defined:
      return new QRVSmDefinedProfile;
    case QRVSmProfile::InterCircle:
      return new QRVSmInterCircleProfile;
    case QRVSmProfile::CenterCircle:
      return new QRVSmCenterCircleProfile;
    case QRVSmProfile::InterSquare:
      return new QRVSmInterSquareProfile;
    case QRVSmProfile::CenterSquare:
      return new QRVSmCenterSquareProfile;
    default:
      return nullptr;
  }
}

}  // namespace

QRVSmMultiCornerReliefInternalOperator::QRVSmMultiCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                               QRVTopData& topData)
    : QRVSmRootCornerReliefInternalOperator(factory, topData) {}

QRVSmMultiCornerReliefInternalOperator::QRVSmMultiCornerReliefInternalOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVSmProfile& profiles,
    double thickness)
    : QRVSmRootCornerReliefInternalOperator(factory, topData, support), _thickness(thickness) {
  SetReliefProfiles(profiles);
}

QRVSmMultiCornerReliefInternalOperator::~QRVSmMultiCornerReliefInternalOperator() {
  RemoveReliefProfiles();
  _thickness = 0;
}

void QRVSmMultiCornerReliefInternalOperator::GetReliefProfiles(QRVListPtrQRVSmProfile& profiles) const {
  profiles.RemoveAll();
  for (QRVSmProfile* profile : _profiles) profiles.Append(profile);
}

void QRVSmMultiCornerReliefInternalOperator::SetReliefProfiles(const QRVListPtrQRVSmProfile& profiles) {
  _profiles.RemoveAll();
  for (QRVSmProfile* profile : profiles)
    if (profile) _profiles.Append(profile);
}

void QRVSmMultiCornerReliefInternalOperator::RemoveReliefProfiles() {
  if (IsReplayMode())
    for (QRVSmProfile* profile : _profiles) delete profile;
  _profiles.RemoveAll();
}

HRESULT QRVSmMultiCornerReliefInternalOperator::CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) {
  shape = nullptr;
  if (!journal) return E_FAIL;
  QRVSmBody wires(GetSoftwareConfiguration());
  QRVSmFacesInReach faces;
  HRESULT code = S_OK;
  for (QRVSmProfile* profile : _profiles) {
    auto* local = new QRVKBWJournalList(GetSoftwareConfiguration());
    QRVTopData topData(GetSoftwareConfiguration(), local);
    QRVBody* wire = nullptr;
    code = CreateWireRelief(topData, profile, faces, wire);
    if (wire) {
      wires.Append(wire);
      GetFactory()->Remove(wire);
    }
    journal->InsertJournal(local);
    if (FAILED(code)) break;
  }
  shape = wires.GetBody();
  // A failing record answers for the run, also when it is the first and no wire was made.
  if (FAILED(code)) return code;
  return shape ? code : E_FAIL;
}

HRESULT QRVSmMultiCornerReliefInternalOperator::CreateResult(QRVKBWJournalList*, QRVBody* shape,
                                                             QRVBody*& result) {
  result = shape;
  return shape ? S_OK : E_FAIL;
}

HRESULT QRVSmMultiCornerReliefInternalOperator::CreateWireRelief(QRVTopData& topData, QRVSmProfile* profile,
                                                                 QRVSmFacesInReach& faces, QRVBody*& wire) {
  wire = nullptr;
  QRVSmRootCornerReliefInternalOperator* made = nullptr;
  const HRESULT code = CreateWireReliefOperator(topData, profile, made);
  if (!made) return FAILED(code) ? code : E_FAIL;
  std::unique_ptr<QRVSmRootCornerReliefInternalOperator> relief(made);
  if (auto* single = dynamic_cast<QRVSmSingleCornerReliefInternalOperator*>(made))
    single->ShareFacesInReach(&faces);
  if (relief->Run()) {
    wire = relief->GetResult();
    return S_OK;
  }
  QRVListPtrQRVCell invalid;
  relief->GetInvalidCells(invalid);
  AppendInvalidCells(invalid);
  QRVError* error = relief->GetError();
  return error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
}

void QRVSmMultiCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVSmProfile* profile : _profiles)
    if (profile->IsATypeOf(QRVSmProfile::Defined))
      AddInputObject(static_cast<QRVSmDefinedProfile*>(profile)->GetWireBody(), Referred);
  QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmMultiCornerReliefInternalOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::Dump(output);
  output << "Thickness : " << _thickness << "\n";
  output << "-------Profile Reliefs --------" << "\n";
  for (const QRVSmProfile* profile : _profiles) profile->Dump(output);
  output << "-------End Profile Reliefs --------" << "\n";
}

void QRVSmMultiCornerReliefInternalOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootCornerReliefInternalOperator::WriteInputValues(stream);
  stream.WriteULong(static_cast<std::uint32_t>(_profiles.Size()));
  for (const QRVSmProfile* profile : _profiles) profile->Stream(stream);
  stream.WriteDouble(_thickness);
}

// A record of a type that no shaped profile has cannot be stepped over, since its fields are not known:
// the load fails rather than misread what follows.
void QRVSmMultiCornerReliefInternalOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootCornerReliefInternalOperator::ReadInputValues(stream, version);
  RemoveReliefProfiles();
  std::uint32_t count = 0;
  stream.ReadCount(count, leastProfileBytes);
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    std::int16_t stored = 0;
    stream.ReadShort(stored);
    std::unique_ptr<QRVSmProfile> profile(MakeProfile(QRVSmProfile::ConvertProfileType(stored)));
    if (!profile) stream.Refuse("corner-relief profile type");
    profile->UnStream(stream, GetFactory());
    _profiles.Append(profile.release());
  }
  stream.ReadDouble(_thickness);
}
