# The Windows edition, cross-compiled from Debian: zumi.exe (the browser shell), the test
# build and the host's GoogleTest suites, all linked statically so that they need nothing
# but Windows itself. The page is the one the Linux build bundled in page/dist.
enable_language(RC)
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)
set(ZLIB_USE_STATIC_LIBS ON)

if(NOT EXISTS ${CMAKE_SOURCE_DIR}/page/dist/index.html)
  message(FATAL_ERROR "page/dist is missing: build the Linux program first (make build)")
endif()

# nlohmann/json is header-only: Debian's headers, copied aside so the cross compiler never
# sees the rest of /usr/include.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/third-party/include)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/third-party/include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# SQLite from its public-domain amalgamation, as the npm package better-sqlite3 ships it.
set(SQLITE_AMALGAMATION ${CMAKE_SOURCE_DIR}/node_modules/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${SQLITE_AMALGAMATION}/sqlite3.c)
  message(FATAL_ERROR "SQLite's amalgamation is missing: run tools/install-deps.sh (npm ci)")
endif()
add_library(zumi_sqlite STATIC ${SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(zumi_sqlite SYSTEM PUBLIC ${SQLITE_AMALGAMATION})
target_compile_definitions(zumi_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_DQS=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_USE_URI=0)
target_compile_options(zumi_sqlite PRIVATE -w -O2)

add_subdirectory(host/files)
add_subdirectory(host/records)
add_subdirectory(host/commands)
add_subdirectory(host/app)
add_subdirectory(host/webview)
add_subdirectory(host)

# GoogleTest from Debian's sources, built by the cross compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_subdirectory(tests/host)

# The per-user installer, built with Debian's NSIS.
find_program(MAKENSIS makensis REQUIRED)
set(INSTALLER ${CMAKE_SOURCE_DIR}/dist/windows/ZUMI-Vozivorero-setup.exe)
add_custom_command(
  OUTPUT ${INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/dist/windows
  COMMAND ${MAKENSIS} -V2 -DEXE=$<TARGET_FILE:zumi> -DICON=${CMAKE_SOURCE_DIR}/host/resources/icons/icon.ico
          -DVERSION=${PROJECT_VERSION} -DOUT=${INSTALLER} ${CMAKE_SOURCE_DIR}/host/windows/installer.nsi
  DEPENDS zumi ${CMAKE_SOURCE_DIR}/host/windows/installer.nsi
  COMMENT "Building the Windows installer"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${INSTALLER})
