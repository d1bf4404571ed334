// The root exception class. Its destructor is defined here, out of line, so
// that the class's type information lives in the host library alone and a
// plug-in that throws or catches Exception shares it with the host.
#include "host/sysutils.h"

Exception::~Exception() = default;
