# The kinds of target in this project. Each takes every source file below the folder that declares it.

# The warnings, definitions and system libraries of everything that is built here.
add_library(kw_settings INTERFACE)
target_include_directories(kw_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(kw_settings INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
target_compile_options(kw_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror -Wno-missing-field-initializers -fpch-preprocess>)
target_link_options(kw_settings INTERFACE -static -Wl,--kill-at -Wl,--enable-stdcall-fixup)
target_link_libraries(kw_settings INTERFACE comctl32 comdlg32 ole32 shell32 uuid)

set(KW_SYSTEM_HEADERS
  <windows.h> <commctrl.h> <commdlg.h> <ole2.h> <shellapi.h>
  <algorithm> <array> <functional> <map> <memory> <mutex> <optional> <span> <string> <unordered_map>
  <unordered_set> <variant> <vector>)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(kw_system_headers OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(kw_system_headers PRIVATE kw_settings)
target_precompile_headers(kw_system_headers PRIVATE ${KW_SYSTEM_HEADERS})

function(kw_glob variable)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(kw_add_subdirectories)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# A subsystem of the module.
function(kw_subsystem)
  kw_glob(sources *.cpp)
  target_sources(kw_module PRIVATE ${sources})
endfunction()

# A stand-in for the sibling module NAME, which the module then imports. Further arguments are the
# libraries that it needs itself.
function(kw_sibling name)
  kw_glob(sources *.cpp *.rc)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE kw_host_base ${ARGN})
  target_precompile_headers(${name} REUSE_FROM kw_system_headers)
  target_link_libraries(kw_siblings INTERFACE ${name})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The linker's own import library loses the stdcall decoration by which callers name the exports.
    add_custom_command(TARGET ${name} POST_BUILD COMMAND_EXPAND_LISTS VERBATIM
      COMMAND ${CMAKE_DLLTOOL} --kill-at --dllname ${name}.dll --temp-prefix ${name}
        --output-lib $<TARGET_LINKER_FILE:${name}> "$<FILTER:$<TARGET_OBJECTS:${name}>,INCLUDE,\\.cpp\\.obj$>")
  endif()
endfunction()

# Lets the resource script name NAME.bmp and NAME.ico for each of the module's drawings, and for
# each drawing of the further files.
function(kw_use_pictures script)
  file(GLOB drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/pictures/*.txt)
  list(APPEND drawings ${ARGN})
  set(tool ${PROJECT_SOURCE_DIR}/cmake/make_pictures.py)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  add_custom_command(OUTPUT ${folder}/stamp
    COMMAND Python3::Interpreter ${tool} ${folder} ${drawings}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/stamp
    DEPENDS ${tool} ${drawings})
  set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${folder}/stamp)
  set_property(SOURCE ${script} APPEND PROPERTY INCLUDE_DIRECTORIES ${folder})
endfunction()
