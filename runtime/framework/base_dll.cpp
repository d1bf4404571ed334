// The plug-in base class: the Rep... operations a report class calls are
// forwarded to its report object, which traces and performs them.
#include "host/base_dll.h"

TvelrwBaseDllClass::~TvelrwBaseDllClass() = default;

// Keeps the addresses of the report and of its dataset, taken once here, so the report must
// outlive this object.
TvelrwBaseDll::TvelrwBaseDll(TvelrwReport& rep) : FRep(&rep), FRepDataSet(&rep.DataSet()) {}

TvelrwBaseDll::~TvelrwBaseDll() = default;

std::string TvelrwBaseDll::Versao() { return ""; }

// This and the other empty bodies below do nothing, so calling them on the base leaves the report
// as it was.
void TvelrwBaseDll::CriarListaSectionsParaZebrar() {}
void TvelrwBaseDll::CriarListaSectionsTrocaCor() {}
void TvelrwBaseDll::RepInterno(TvelDMReport& modulo) { FRep->PrintModule(modulo); }
void TvelrwBaseDll::DoParamChange(TObject*, TvelpqParamItem&) {}
void TvelrwBaseDll::DoParamEnter(TObject*, TvelpqParamItem&) {}
void TvelrwBaseDll::DoParamExit(TObject*, TvelpqParamItem&) {}
void TvelrwBaseDll::DoZebradoBeforeSection(int) {}
void TvelrwBaseDll::DepoisConfigurar(TWinControl*) {}
void TvelrwBaseDll::AntesConfigurar(TWinControl*) {}

std::string TvelrwBaseDll::RepParam(const std::string& nome) const { return FRep->GetParams().GetValues(nome); }

// Stores the text in the report's parameters, where the one-argument overload looks it up, and
// returns the argument itself rather than reading it back.
std::string TvelrwBaseDll::RepParam(const std::string& nome, const std::string& texto) {
  FRep->GetParams().SetValues(nome, texto);
  return texto;
}

void TvelrwBaseDll::RepPrintSection(int numero) { FRep->PrintSection(numero); }

// Passing false does nothing, so a caller can hand its condition straight in.
void TvelrwBaseDll::RepEndOfPage(bool value) {
  if (value) FRep->EndOfPage();
}

// Returns the value as passed, not what the property holds afterwards.
Variant TvelrwBaseDll::RepObjProperty(const std::string& objeto, const std::string& propriedade, const Variant& valor) {
  FRep->ObjProperty(objeto, propriedade, valor);
  return valor;
}

bool TvelrwBaseDll::RepShowProgress(int posicao, int total) { return FRep->ShowProgress(posicao, total); }
