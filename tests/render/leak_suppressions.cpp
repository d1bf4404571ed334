// The leak checker's options for the render test programs, in a sanitizer
// build: fontconfig, pango and glib keep their caches (the font list, the
// font map, type registrations) alive until the process ends and never free
// them, which the leak checker would report at exit. lsan.supp, beside this
// file, names those libraries and nothing else; a leak in our own code is
// still reported. The sanitizer runtime asks for these options at start-up;
// in a build without sanitizers nothing calls the function.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TRCT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
