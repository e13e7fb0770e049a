// Text files read line by line through a number, as the platform's file services do.
#pragma once

#include "QRVTypes.h"

// Opens the file in a C mode such as "r" and gives its number, from 1.
QRV_EXPORT HRESULT QRVFOpen(const char* path, const char* mode, int* number);
// Reads one line, its end of line included, into at most size - 1 bytes and a terminating zero. Fails
// at the end of the file.
QRV_EXPORT HRESULT QRVFGets(char* buffer, int size, int number);
QRV_EXPORT HRESULT QRVFClose(int number);
// Note the sense: 1 while something is left to read, 0 at the end (and for an unknown number).
QRV_EXPORT int QRVFEof(int number);
