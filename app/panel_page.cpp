/*
 * Returns the embedded page as a C string, so its bytes must end in zero.
 */
#include "app/panel_page.h"

#include <cstddef>

namespace trct {

namespace embedded {
extern const unsigned char kPanelPage[];
extern const std::size_t kPanelPageSize;
}  // namespace embedded

const char* PanelPageHtml() { return reinterpret_cast<const char*>(embedded::kPanelPage); }

}  // namespace trct
