// The attributes of the rounded corner and of the corner chamfer, and the names of the knowledge
// parameters made under them. "CornerChamferEdges" belongs to their common type "QRVSmCornerChamfer".
#pragma once

namespace CornerChamferKeys {
// The selected edges, in order: B-rep edge selections of the feature's input.
inline constexpr const char* Edges = "CornerChamferEdges";
// The chamfer's parameters.
inline constexpr const char* ChamferType = "ChamferType";
inline constexpr const char* ChamferLength1 = "ChamferLength1";
inline constexpr const char* ChamferLength2 = "ChamferLength2";
inline constexpr const char* ChamferAngle = "ChamferAngle";
inline constexpr const char* ChamferPropagation = "ChamferPropagation";
inline constexpr const char* ChamferReverse = "ChamferReverse";
// The rounded corner's radius.
inline constexpr const char* CornerRadius = "CornerRadius";
}  // namespace CornerChamferKeys

// The late types.
namespace CornerChamferTypes {
inline constexpr const char* Common = "QRVSmCornerChamfer";
inline constexpr const char* Chamfer = "QRVSmChamfer";
inline constexpr const char* Corner = "QRVSmCorner";
}  // namespace CornerChamferTypes

namespace CornerChamferValues {
// "ChamferType": two lengths, or a length and an angle.
inline constexpr int TwoLengths = 0;
inline constexpr int LengthAndAngle = 1;
// "ChamferPropagation": the other view may map the defining view's shape, or validates a shape of its own.
inline constexpr int PropagationMapped = 1;
inline constexpr int PropagationValidated = 2;
// The edge mode of a chamfer: mixed (refused), along edges of the solid, on thickness edges only.
inline constexpr int MixedEdges = 0;
inline constexpr int SolidEdges = 1;
inline constexpr int ThicknessEdges = 2;
}  // namespace CornerChamferValues
