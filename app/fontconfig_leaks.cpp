// The leak checker's suppressions built into a program of a sanitizer
// build: fontconfig builds its configuration, font list and match results
// once per process (every print measures its texts with the PDF's font)
// and keeps them until the process ends without freeing them. Only
// allocations made inside fontconfig are named; a leak in our own code is
// still reported. The sanitizer runtime asks for this text at start-up; in
// a build without sanitizers nothing calls the function, and it is not
// compiled in.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
