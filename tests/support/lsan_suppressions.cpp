// The Firebird client keeps its iconv handles for the whole process, and D-Bus
// (under a real display) keeps a small buffer; neither is ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfbclient.so\nleak:libdbus-1.so\n"; }

// The leak check at exit once died now and then ("Tracer caught signal 11",
// then "LeakSanitizer has encountered a fatal error"). The cause: this
// compiler's sanitizer records the dynamic TLS block of each library loaded
// at run time (the embedded engine is one, and it keeps thread-local data),
// and guesses the block's bounds from a header that glibc no longer writes
// whenever the block happens to start 16 bytes into a page. It then reads a
// bogus range ("DTLS ... at 0x30-0x2800001132") and the thread that scans
// memory faults. Without that interception those blocks are still found: they
// are heap blocks reached from each thread's static TLS, which is scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
