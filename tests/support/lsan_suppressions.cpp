// The Firebird client keeps its iconv handles for the whole process, and D-Bus
// (under a real display) keeps a small buffer; neither is ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfbclient.so\nleak:libdbus-1.so\n"; }
