# Installs the build into a scratch prefix and checks that the program, its desktop entry
# and its icons land where a desktop's application menu finds them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file
    bin/zumi
    share/applications/com.zumi.varazivede.desktop
    share/icons/hicolor/32x32/apps/com.zumi.varazivede.png
    share/icons/hicolor/128x128/apps/com.zumi.varazivede.png
    share/icons/hicolor/256x256/apps/com.zumi.varazivede.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/com.zumi.varazivede.desktop" entry)
foreach(line "Exec=zumi" "Icon=com.zumi.varazivede" "Type=Application")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/bin/zumi-test")
  message(FATAL_ERROR "the test build must not be installed")
endif()
file(REMOVE_RECURSE "${PREFIX}")
