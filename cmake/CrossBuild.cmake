# What a cross build takes from the host: the header-only libraries, whose headers are the same for
# every target, and GoogleTest, built from its sources for the target. Only their own folders are
# put on the include path, never the host's whole include folder with its C library in it.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder nlohmann CLI boost)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/install-deps.sh")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()

# find_package() looks here before anywhere else, so each of these names the targets made here.
set(redirects ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR})
file(WRITE ${redirects}/nlohmann_json-config.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endif()\n")
file(WRITE ${redirects}/cli11-config.cmake
     "if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endif()\n")
file(WRITE ${redirects}/boost-config.cmake
     "set(Boost_VERSION 1.74)
if(NOT TARGET Boost::headers)
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endif()\n")
file(WRITE ${redirects}/boost-config-version.cmake
     "set(PACKAGE_VERSION 1.74)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
file(WRITE ${redirects}/gtest-config.cmake "# GTest::gtest and GTest::gtest_main come from its sources.\n")
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)

if(KELDRA_BUILD_TESTS)
  set(googletest_sources /usr/src/googletest)
  if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
    message(FATAL_ERROR "${googletest_sources} is missing: run tools/install-deps.sh")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The tests run under Wine, in a prefix of this build's own (tools/wine-run.sh makes it once).
if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
