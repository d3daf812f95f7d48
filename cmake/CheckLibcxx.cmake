# A libc++ build needs libc++ and its ABI library for the compiler in use; without them every source
# would stop on "'cstdint' file not found". Configuring stops first and names what to install.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -stdlib=libc++)
set(CMAKE_REQUIRED_LINK_OPTIONS -stdlib=libc++)
check_cxx_source_compiles("#include <cstdint>\n#include <string>\nint main() { return std::string(\"a\").size() == std::uint8_t{1} ? 0 : 1; }"
                          INK_LIBCXX_WORKS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT INK_LIBCXX_WORKS)
  unset(INK_LIBCXX_WORKS CACHE)  # looked for again at the next configure, once installed
  message(FATAL_ERROR "This build uses libc++ (INK_LIBCXX, the clang preset), but ${CMAKE_CXX_COMPILER} cannot "
                      "build a program with it. Install clang, libc++-dev and libc++abi-dev "
                      "(scripts/deps.sh clang libc++-dev libc++abi-dev googletest), or run "
                      "scripts/check-portable.sh, which installs them and builds the clang preset.")
endif()
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "This build uses libc++ (INK_LIBCXX, the clang preset) and builds GoogleTest from its "
                      "Debian source package, which is missing. Install googletest "
                      "(scripts/deps.sh googletest), or run scripts/check-portable.sh.")
endif()
