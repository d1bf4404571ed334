// The page of `trct serve`: the parameter panel, the Print button, the
// progress bar and the print's results, drawn by the page's script from the
// server's JSON.
#pragma once

namespace trct {

const char* PanelPageHtml();

}  // namespace trct
