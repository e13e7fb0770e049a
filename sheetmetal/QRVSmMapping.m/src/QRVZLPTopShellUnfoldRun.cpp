// The run of the shell unfold.
#include "QRVTopShellUnfold.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

int l_QRVZLPTopShellUnfold::RunOperator() { return QRV_NOT_YET("the run of the shell unfold"); }

unsigned char l_QRVZLPTopShellUnfold::IsRuledShell() { return 0; }

int l_QRVZLPTopShellUnfold::GetUnfolderResultA(int item, double& value) {
  return _unfolder ? _unfolder->GetResultQueryA(item, value) : 1;
}
int l_QRVZLPTopShellUnfold::GetUnfolderResultB(int item, double& first, double& second) {
  return _unfolder ? _unfolder->GetResultQueryB(item, first, second, nullptr) : 1;
}
int l_QRVZLPTopShellUnfold::GetUnfolderResultC(int item, int& count, double& value) {
  return _unfolder ? _unfolder->GetResultQueryC(item, count, value, nullptr) : 1;
}

void l_QRVZLPTopShellUnfold::ReleaseConstraintData() {}
void l_QRVZLPTopShellUnfold::ClearDiscretisation() {}
int l_QRVZLPTopShellUnfold::ValidateTopOutput() { return 1; }
int l_QRVZLPTopShellUnfold::ValidateOutput() { return 1; }
void l_QRVZLPTopShellUnfold::Dump(QRVKBWOutput& output) { QRVTopOperator::Dump(output); }
void l_QRVZLPTopShellUnfold::DumpOutput(QRVKBWOutput& output) { QRVTopOperator::DumpOutput(output); }
int l_QRVZLPTopShellUnfold::CheckInput(QRVKBWOutput& output) { return QRVTopOperator::CheckInput(output); }
int l_QRVZLPTopShellUnfold::CheckOutput(QRVKBWOutput& output) { return QRVTopOperator::CheckOutput(output); }
