// SPDX-License-Identifier: MIT
// The sanitizers' defaults for the program and the test suites of a sanitizer build; settings
// in ASAN_OPTIONS still win.
//
// intercept_tls_get_addr=0: the leak checker's record of each thread's dynamically loaded
// thread-local blocks guesses a block's bounds from a header that this C library no longer
// writes. For a block that happens to start 16 bytes into a page (as the allocator's blocks
// often do) it reads two unrelated words as the block's start and size, and the check at exit
// crashes scanning them ("Tracer caught signal 11"), failing a program that ended cleanly. The
// text recognition and HTTPS modules and Qt's plug-ins bring such blocks. Without the record
// the blocks are still scanned: they are ordinary heap blocks that the thread's own static
// block points to.
extern "C" const char *__asan_default_options();

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
