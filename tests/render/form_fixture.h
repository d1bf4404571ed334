// A filled TRCT form as the page model the renderers draw: the built-in
// definition's sections printed by the page engine in the order the report
// prints one copy, with fixed sample texts, so the drawing of the real form
// can be looked at and compared with its reference images.
//
// Page 1: identification (8), the earnings table (9, rows of 10, 11), the
// deductions table (9, 10, 11), the net value (11) and the signature block
// (12). Page 2: the continuation heading (13) with its page number, and a
// table heading with two rows, as when a long form spills.
#pragma once

#include <string>

#include "runtime/engine/page_model.h"

namespace trct::render_test {

PageModel FilledFormModel();

}  // namespace trct::render_test
