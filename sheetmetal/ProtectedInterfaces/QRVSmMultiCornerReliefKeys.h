// The attributes of the multi corner relief and of its corners, the names of the knowledge parameters
// made under it and the values of its profile type.
#pragma once

namespace MultiCornerReliefKeys {
// The corners, one internal feature each, in the order of their creation (positions from 1).
inline constexpr const char* Corners = "QRVSmMultiCornerReliefInputDataFeatures";
// The enumerated profile type parameter.
inline constexpr const char* ProfileType = "QRVSmMultiCornerReliefProfileType";
// Position 1: the length parameter of the relief dimension (radius or side).
inline constexpr const char* Radii = "QRVSmMultiCornerReliefRadii";
// The user profile sketch, aggregated under the feature (user profiles only).
inline constexpr const char* UserProfileSketch = "QRVSmMultiCornerReliefUserProfileSketch";

// A corner's supports: face features of bend faces; the third is unset where two bends meet.
inline constexpr const char* Support1 = "QRVSmMultiCornerReliefInternalFeatureSupport1";
inline constexpr const char* Support2 = "QRVSmMultiCornerReliefInternalFeatureSupport2";
inline constexpr const char* Support3 = "QRVSmMultiCornerReliefInternalFeatureSupport3";
// A corner's optional centre: a point, or a sketch of exactly one vertex.
inline constexpr const char* Center = "QRVSmMultiCornerReliefInternalFeatureCenter";

// The parameters.
inline constexpr const char* ProfileTypeParameter = "QRVSmMultiCornerReliefProfileType";
inline constexpr const char* ProfileTypeEnumeration = "QRVSmMultiCornerReliefEnumProfileType";
inline constexpr const char* RadiusParameter = "QRVSmMultiCornerReliefParamRadius";
inline constexpr const char* LengthParameter = "QRVSmMultiCornerReliefParamLength";

// The part's last-used values read at creation.
inline constexpr const char* DefaultType = "QRVSmMultiCornerReliefType";
inline constexpr const char* DefaultDimension = "QRVSmMultiCornerReliefDimension";
}  // namespace MultiCornerReliefKeys

namespace MultiCornerReliefTypes {
inline constexpr const char* Feature = "QRVSmMultiCornerRelief";
inline constexpr const char* Corner = "QRVSmMultiCornerReliefInternalFeature";
inline constexpr const char* FoldedExtension = "QRVSmMultiCornerReliefExtFD";
inline constexpr const char* FlatExtension = "QRVSmMultiCornerReliefExtFP";
}  // namespace MultiCornerReliefTypes

// The profile types: a user sketch, a circle of the dimension's radius, a square of the dimension's side.
namespace MultiCornerReliefProfile {
inline constexpr int User = 1;
inline constexpr int Circle = 2;
inline constexpr int Square = 3;
}  // namespace MultiCornerReliefProfile
