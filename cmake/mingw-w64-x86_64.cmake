# Cross-builds the parts of Keldra that need neither Qt nor OpenAL for 64-bit Windows with
# MinGW-w64 (its POSIX-threads flavour, which std::thread needs), and runs their tests under Wine:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELDRA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELDRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELDRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KELDRA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the target's folder only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KELDRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no MinGW DLL beside it: the C++ runtime and the thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
