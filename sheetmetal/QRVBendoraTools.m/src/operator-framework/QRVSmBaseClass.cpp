/*
 * Supplies the class name and compares a given name with it exactly.
 */
#include "QRVSmBaseClass.h"

QRVUnicodeString QRVSmBaseClass::GetClassName() { return "QRVSmBaseClass"; }

unsigned char QRVSmBaseClass::IsATypeOf(const QRVUnicodeString& name) const { return name == GetClassName(); }

QRVSmBaseClass::~QRVSmBaseClass() = default;
