#pragma once
// Asks the processor to start loading the memory at the address into its
// caches, for a read that comes soon; changes nothing else.

inline void zPrefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
