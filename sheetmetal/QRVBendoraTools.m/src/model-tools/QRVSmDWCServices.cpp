/*
 * Tells which sheet metal functions the targeted version supports, by comparing it with a minimum
 * release for each.
 */
#include "QRVSmDWCServices.h"

#include "QRVVersionManagement.h"

namespace {

constexpr char sheetMetalRelease[] = "QelvoG7R20";
constexpr char aerospaceRelease[] = "QelvoG7R23";

// Only -1, an older target, is refused; a target equal to the release passes.
unsigned char TargetKnows(const char* release) {
  return VersionManagement::Compare(VersionManagement::GetTargetedVersion(), release) != -1;
}

}  // namespace

int QRVSmDWCServices::IsQRVDWCContext() const { return VersionManagement::IsQrvback(); }

unsigned char QRVSmDWCServices::IsDWCSupportedLevelForZLP() const { return TargetKnows(sheetMetalRelease); }

unsigned char QRVSmDWCServices::IsDWCSupportedLevelForDRQ() const { return TargetKnows(aerospaceRelease); }
