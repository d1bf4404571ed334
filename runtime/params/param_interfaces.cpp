// The key functions of the host's parameter interfaces (host/params.h):
// their destructors live here, in the host library, so that the classes'
// type information and virtual tables exist once, shared by the program and
// every plug-in.
#include "host/params.h"

TWinControl::~TWinControl() = default;
TCheckListBox::~TCheckListBox() = default;
TvelFraControle::~TvelFraControle() = default;
TvelpqParamItem::~TvelpqParamItem() = default;
TvelpqPowerParam::~TvelpqPowerParam() = default;
TvelpqPowerQuery::~TvelpqPowerQuery() = default;
