// The base class of report plug-ins and the class reference through which
// the host creates them.
//
// A plug-in library registers one class (a TvelrwBaseDllClass) at load time.
// The host asks the class for its version and creates one instance per print
// with the virtual constructor Create, on a report object.
#pragma once

#include <memory>
#include <string>

#include "host/api.h"
#include "host/dataset.h"
#include "host/modules.h"
#include "host/params.h"
#include "host/report.h"
#include "host/variant.h"

class TvelrwBaseDll;

// A class reference: the class-level operations of a plug-in class.
class TRCT_HOST_API TvelrwBaseDllClass {
 public:
  virtual ~TvelrwBaseDllClass();
  virtual const char* ClassName() const = 0;
  // The class's version text; needs no instance.
  virtual std::string Versao() const = 0;
  // The virtual constructor.
  virtual std::unique_ptr<TvelrwBaseDll> Create(TvelrwReport& rep) const = 0;
};

// The class reference of a concrete plug-in class T, which provides
// `static std::string Versao()` and a constructor taking the report object.
template <class T>
class TClassReference final : public TvelrwBaseDllClass {
 public:
  explicit TClassReference(const char* name) : name_(name) {}
  const char* ClassName() const override { return name_; }
  std::string Versao() const override { return T::Versao(); }
  std::unique_ptr<TvelrwBaseDll> Create(TvelrwReport& rep) const override { return std::make_unique<T>(rep); }

 private:
  const char* name_;
};

class TRCT_HOST_API TvelrwBaseDll : public TObject {
 public:
  explicit TvelrwBaseDll(TvelrwReport& rep);
  ~TvelrwBaseDll() override;

  static std::string Versao();

  virtual void CriarListaSectionsParaZebrar();
  virtual void CriarListaSectionsTrocaCor();
  // Prints a module's report into the current output, with the module's
  // current parameters.
  virtual void RepInterno(TvelDMReport& modulo);
  // The whole print run.
  virtual void ImprimirInterno() = 0;
  // Parameter panel events.
  virtual void DoParamChange(TObject* sender, TvelpqParamItem& param);
  virtual void DoParamEnter(TObject* sender, TvelpqParamItem& param);
  virtual void DoParamExit(TObject* sender, TvelpqParamItem& param);
  virtual void DoZebradoBeforeSection(int secao);
  // Set-up after the parameter panel is built, and before.
  virtual void DepoisConfigurar(TWinControl* parent);
  virtual void AntesConfigurar(TWinControl* parent);

 protected:
  // The text of a parameter or report variable.
  std::string RepParam(const std::string& nome) const;
  // Sets a report variable to a text.
  std::string RepParam(const std::string& nome, const std::string& texto);
  void RepPrintSection(int numero);
  void RepEndOfPage(bool value);
  Variant RepObjProperty(const std::string& objeto, const std::string& propriedade, const Variant& valor);
  bool RepShowProgress(int posicao, int total);

  TvelrwReport* FRep;
  TvelClientDataSet* FRepDataSet;
};
