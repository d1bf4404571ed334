// Symbol visibility of the host library.
//
// The host library (libtrcthost) is shared by the `trct` program and every
// report plug-in it loads, so that both see one registry of report objects
// and one set of host services. Everything a plug-in may use is marked
// TRCT_HOST_API; plug-ins are built with hidden visibility and export only
// their two entry points.
#pragma once

#define TRCT_HOST_API __attribute__((visibility("default")))
