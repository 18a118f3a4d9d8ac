#pragma once
// The x86 vector intrinsics, for the loops built for AVX-512 beside their portable forms.

#if defined(__x86_64__)
// GCC 12 warns of values "maybe uninitialized" inside its own AVX-512 header (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
