// The sanitizers' settings, read by their runtimes at start-up before the environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS, which can still override any of them for a run.
// Both runtimes read them: GCC's (the sanitizer build) and clang's (the fuzz targets).

#define BRINEMARK_SANITIZER_SETTING extern "C" __attribute__((visibility("default"), used))

// A report stops the program with abort(), where a debugger or a core file catches it.
//
// intercept_tls_get_addr=0: the runtime intercepts __tls_get_addr to learn the dynamic TLS
// blocks of the libraries loaded at run time, for the leak check to scan. A block that begins
// 16 bytes past a page boundary it takes for the header that glibc before 2.25 put there, and
// reads a made-up range from it; the leak check's tracer then faults on that range at exit
// ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"). Where malloc puts
// such a block (libjpeg's, loaded with Qt's JPEG plug-in) decides it: one machine always fails,
// another never. Only libraries loaded at run time (Qt's plug-ins) have dynamic TLS; the
// program's and its linked libraries' TLS is static, and the leak check still scans it.
BRINEMARK_SANITIZER_SETTING const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0";
}

BRINEMARK_SANITIZER_SETTING const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:abort_on_error=1";
}

BRINEMARK_SANITIZER_SETTING const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Leaks the leak check lets pass: libdbus's alone. On X11 where no session bus runs, libdbus
// tries to start one and leaks the buffer it read the failure into, once, in Qt's D-Bus thread
// and in unnamed frames of its own: only the library's name matches them. A library's name
// matches any frame of a leak's stack, so it may be named only where no frame of it is ever
// below code of ours: the game makes no D-Bus calls and registers no D-Bus callbacks. Not glib,
// whose dispatch runs our event handlers, nor fontconfig, which allocates for our calls. The
// canaries (tests/canaries/) fail when our leaks in the event loop go unreported; they and the
// game's exit tests (tests/game_exit/) run on X11 without a session bus.
BRINEMARK_SANITIZER_SETTING const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
