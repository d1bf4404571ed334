// One parameter or report variable of a ParamCollection, with its editor.
//
// The item holds its value as text and reads it through the conversions of
// parameter_value.h (an unreadable text raises Exception naming the
// parameter and the text). Its editor (Controle) edits the same value: a
// write through the editor that changes the text tells the collection (see
// ParamCollection::SetOnEditorChange); a write through the item itself,
// SetAsString, tells no one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/params.h"
#include "runtime/definition/report_definition.h"

namespace trct {

class ParamEditor;

using EditorChange = std::function<void(TvelpqParamItem&)>;

class ParamItem final : public TvelpqParamItem {
 public:
  // `onEditorChange` belongs to the collection and outlives the item.
  ParamItem(ParameterDef definition, bool isVariable, const EditorChange& onEditorChange);
  ~ParamItem() override;

  const std::string& Name() const override { return definition_.name; }
  std::string GetAsString() const override { return value_; }
  int32_t GetAsInteger() const override;
  bool GetAsBoolean() const override;
  void SetAsString(const std::string& value) override { value_ = value; }
  TvelFraControle& Controle() override;

  bool Visivel() const override { return visible_; }
  void SetVisivel(bool value) override { visible_ = value; }
  bool Obrigatorio() const override { return required_; }
  void SetObrigatorio(bool value) override { required_ = value; }

  // Type, editor kind, label and items, as the definition declares them (a
  // report variable reads as a hidden text parameter).
  const ParameterDef& Definition() const { return definition_; }
  bool IsVariable() const { return isVariable_; }

  // A write from the editor: replaces the value and, when the text changed,
  // raises the collection's editor-change callback afterwards.
  void WriteFromEditor(const std::string& value);

 private:
  ParameterDef definition_;
  bool isVariable_;
  std::string value_;
  bool visible_;
  bool required_ = false;
  const EditorChange* onEditorChange_;
  std::unique_ptr<ParamEditor> editor_;
};

}  // namespace trct
