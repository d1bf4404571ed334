// Report parameters and their editors in the parameter panel.
//
// A report's parameter collection holds named items that serve both as the
// user's parameters (names beginning with "p" or "o") and as the printable
// report variables ("R...", "C...", "CAB..."). Every item holds its value as
// text; the typed reads convert it as documented on TvelpqParamItem.
// Names are short single-byte strings of at most 128 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/api.h"
#include "host/object_registry.h"

// The container control of a parameter panel.
class TRCT_HOST_API TWinControl : public TObject {
 public:
  ~TWinControl() override;
};

// The check list of a list parameter's editor: items ticked and enabled one
// by one, indexed from 0.
class TRCT_HOST_API TCheckListBox {
 public:
  virtual ~TCheckListBox();
  virtual int Count() const = 0;
  virtual bool Checked(int index) const = 0;
  virtual bool ItemEnabled(int index) const = 0;
  virtual void SetChecked(int index, bool checked) = 0;
  virtual void SetItemEnabled(int index, bool enabled) = 0;
};

// The editor of one parameter in the panel.
class TRCT_HOST_API TvelFraControle : public TObject {
 public:
  ~TvelFraControle() override;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::string GetAsString() const = 0;
  virtual int32_t GetAsInteger() const = 0;
  virtual bool GetAsBoolean() const = 0;
  virtual void SetAsInteger(int32_t value) = 0;
  // Replaces the edited value.
  virtual void SetAsString(const std::string& value) = 0;
  // The check list of a list parameter, or nullptr.
  virtual TCheckListBox* CheckList() = 0;
};

// One parameter or report variable.
//
// Conversions of the value text:
// - GetAsInteger: the text trimmed of blanks, read as a decimal 32-bit
//   integer with an optional sign; the empty (or blank) text reads 0; any
//   other text ("x", "1.5", "0x10", a number outside 32 bits) raises
//   Exception naming the parameter and the text.
// - GetAsBoolean: the text trimmed of blanks, case ignored: "1", "true",
//   "t", "s", "sim", "yes" read true; the empty text, "0", "false", "f",
//   "n", "nao", "não", "no" read false; any other text raises Exception
//   naming the parameter.
class TRCT_HOST_API TvelpqParamItem : public TObject {
 public:
  ~TvelpqParamItem() override;
  virtual const std::string& Name() const = 0;
  virtual std::string GetAsString() const = 0;
  virtual int32_t GetAsInteger() const = 0;
  virtual bool GetAsBoolean() const = 0;
  virtual void SetAsString(const std::string& value) = 0;
  // The item's editor in the parameter panel.
  virtual TvelFraControle& Controle() = 0;

  // Whether the panel shows the item, and whether it must be filled before
  // a print.
  virtual bool Visivel() const = 0;
  virtual void SetVisivel(bool value) = 0;
  virtual bool Obrigatorio() const = 0;
  virtual void SetObrigatorio(bool value) = 0;
};

// The named parameters of a report.
class TRCT_HOST_API TvelpqPowerParam {
 public:
  virtual ~TvelpqPowerParam();
  // The item of a name (case ignored); raises Exception when absent.
  virtual TvelpqParamItem& Param(std::string_view name) = 0;
  // The item of a name, or nullptr.
  virtual TvelpqParamItem* ParamUnCheck(std::string_view name) = 0;
  // The value of the item of a name as text; raises Exception when absent.
  virtual std::string GetValues(std::string_view name) = 0;
  // Sets the value of the item of a name; raises Exception when absent.
  virtual void SetValues(std::string_view name, const std::string& value) = 0;
  // Enables or disables the editor of the item of a name.
  virtual void EdEnabledField(std::string_view name, bool enabled) = 0;
  virtual int GetCount() const = 0;
  // The item at an index from 0 to GetCount() - 1.
  virtual TvelpqParamItem& GetParams(int index) = 0;
};

// Something that carries a report and its parameters.
class TRCT_HOST_API TvelpqPowerQuery : public TObject {
 public:
  ~TvelpqPowerQuery() override;
  virtual TvelpqPowerParam& GetParams() = 0;
};
