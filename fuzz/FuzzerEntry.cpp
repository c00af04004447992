// The libFuzzer entry point of one target; the build names the target with MW_FUZZ_TARGET.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::MW_FUZZ_TARGET(data, size);
}
