#pragma once
// What makes two bug reports the same exception: the exception's address, the crashed thread's stack, or
// every thread's stack (the first one, two or all three call-stack checksums).

#include <cstdint>

enum class TZEDupDef : std::int32_t { ddExceptAddrIdentical, ddCrashStackIdentical, ddAllStacksIdentical };
