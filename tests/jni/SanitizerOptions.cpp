// The JVM catches SIGSEGV itself (null checks, safepoint polls) and keeps the memory of its
// compiler and class data until the process ends. Under AddressSanitizer these executables
// therefore leave SIGSEGV to the JVM and do not count the JVM's own allocations as leaks; leaks
// of our code are still reported. Settings given in ASAN_OPTIONS or LSAN_OPTIONS still apply.

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1";
}

// Weak: a test that links the renderer gets the engine's list, which holds these too.
__attribute__((visibility("default"), used, weak)) const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

} // extern "C"
