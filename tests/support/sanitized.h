// Whether the test runs built with AddressSanitizer (tools/sanitize.sh):
// its shadow memory and the freed blocks it holds back make the process's
// peak no measure of what the code under test took.
#pragma once

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testing_support
