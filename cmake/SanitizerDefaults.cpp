// Linked into every executable of the sanitizer build: the runtime's defaults, which
// ASAN_OPTIONS and LSAN_OPTIONS still override.
//
// The runtime notes each thread's dynamically allocated TLS blocks (those of libraries
// loaded later, such as the software GL driver's LLVM) by watching __tls_get_addr. Today's
// C library allocates such a block with malloc, and the runtime cannot size it, so it
// records it as empty, unless the block starts 16 bytes past a page boundary: then it reads
// the 16 bytes before as an old C library's header. Those are the allocator's own chunk
// header, so the leak check at exit scans a range of nonsense and its tracer crashes
// ("Tracer caught signal 11"), failing a run whose tests passed, about once in 130
// processes that draw. Not watching changes nothing else: the block stays an ordinary heap
// allocation, checked like any other.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
