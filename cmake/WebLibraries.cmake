# Header-only libraries for the browser build. The system's include folder cannot be searched as a
# whole (its C library headers would shadow the WebAssembly ones), so each library's own folder is
# linked into a folder of the build and that is searched instead.
set(BOXER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${BOXER_WEB_INCLUDE})
foreach(name glm nlohmann spdlog fmt stb)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "/usr/include/${name} is missing: run scripts/install-deps web")
  endif()
  if(NOT EXISTS ${BOXER_WEB_INCLUDE}/${name})
    file(CREATE_LINK /usr/include/${name} ${BOXER_WEB_INCLUDE}/${name} SYMBOLIC)
  endif()
endforeach()
add_library(boxer_web_headers INTERFACE)
target_include_directories(boxer_web_headers SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-include
  ${BOXER_WEB_INCLUDE} ${BOXER_WEB_INCLUDE}/stb)
# spdlog and fmt as headers only: the WebAssembly build has neither library compiled.
target_compile_definitions(boxer_web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
# The compiler takes the coroutines from where the library keeps them (see web-include/coroutine).
target_compile_options(boxer_web_headers INTERFACE -Wno-deprecated-experimental-coroutine)
