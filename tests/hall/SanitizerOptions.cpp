// The JVM catches SIGSEGV itself (null checks, safepoint polls): under AddressSanitizer this
// executable leaves SIGSEGV to it. The leak checker leaves the JVM's own memory alone through the
// engine's suppressions (the renderer links them in). Settings given in ASAN_OPTIONS still apply.

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1";
}

} // extern "C"
