// The extremity feature of a bend-making feature: the kind of cut that one end of its bend makes in the
// sheet it is laid on, and the two lengths of a relief. It is made by the component
// "QRVVrnBendExtremityFactoryImpl" through QRVISmBendExtremityFactory:
//
//   Init(owner, container)  the feature whose bend it ends (null for none), and the feature container;
//   SetInput(model)         an extremity whose kind and lengths it starts with (null: minimum, no relief);
//   CreateExtremity(made)   the new feature, a child of the owner when the owner takes children.
#pragma once

inline constexpr const char* QRVVrnBendExtremityType = "QRVVrn_BendExtremity";
inline constexpr const char* QRVVrnBendExtremityFactoryName = "QRVVrnBendExtremityFactoryImpl";
