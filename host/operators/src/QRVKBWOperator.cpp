/*
 * Do-nothing operator hooks: both checks return 0 and the dumps write nothing.
 */
#include "QRVKBWOperator.h"

QRVKBWOperator::~QRVKBWOperator() = default;

// Leaves both shorts as the caller set them.
QRVExtKBWReplay* QRVKBWOperator::IsRecordable(short&, short&) { return nullptr; }

int QRVKBWOperator::CheckInput(QRVKBWOutput&) { return 0; }

int QRVKBWOperator::CheckOutput(QRVKBWOutput&) { return 0; }

void QRVKBWOperator::Dump(QRVKBWOutput&) {}

void QRVKBWOperator::DumpOutput(QRVKBWOutput&) {}
