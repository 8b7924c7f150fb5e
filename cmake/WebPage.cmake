# The browser build: the front-end (render, hud, audio) with the web shell, Dear ImGui from its sources,
# linked into build/web/boxer.js + boxer.wasm + boxer.data, beside the page src/app/web/index.html.
set(BOXER_IMGUI_DIR ${PROJECT_SOURCE_DIR}/build/deps/imgui-1.86 CACHE PATH "Dear ImGui 1.86 sources (scripts/install-deps web)")
if(NOT EXISTS ${BOXER_IMGUI_DIR}/imgui.cpp)
  message(FATAL_ERROR "No Dear ImGui sources in ${BOXER_IMGUI_DIR}: run scripts/install-deps web")
endif()
add_library(boxer_imgui STATIC
  ${BOXER_IMGUI_DIR}/imgui.cpp ${BOXER_IMGUI_DIR}/imgui_draw.cpp ${BOXER_IMGUI_DIR}/imgui_tables.cpp
  ${BOXER_IMGUI_DIR}/imgui_widgets.cpp ${BOXER_IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
target_include_directories(boxer_imgui SYSTEM PUBLIC ${BOXER_IMGUI_DIR} ${BOXER_IMGUI_DIR}/backends)
# WebGL 2 is OpenGL ES 3.0; the backend would take ES 2 for this platform otherwise.
target_compile_definitions(boxer_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)

file(GLOB_RECURSE BOXER_WEB_FRONTEND_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/app/render/*.cpp ${PROJECT_SOURCE_DIR}/src/app/hud/*.cpp
  ${PROJECT_SOURCE_DIR}/src/app/audio/*.cpp ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
# The stb implementations: the desktop links the system's library, the browser compiles them in.
add_executable(boxer_web ${BOXER_WEB_FRONTEND_SOURCES} ${PROJECT_SOURCE_DIR}/src/app/web/StbImplementations.cpp)
set_target_properties(boxer_web PROPERTIES OUTPUT_NAME boxer SUFFIX ".js")
target_include_directories(boxer_web PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(boxer_web PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${BOXER_WARNINGS}>)
target_link_libraries(boxer_web PRIVATE boxer_game boxer_imgui)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/web/StbImplementations.cpp PROPERTIES COMPILE_OPTIONS -w)
# At -O1 and above the linker runs its JavaScript optimiser under node, which needs Debian's acorn.
set_property(TARGET boxer_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page's files: the content and its pictures, and the HUD's fonts cut to the characters it shows
# (Debian's python, which has the subsetter; another python3 may come first on PATH).
set(BOXER_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(BOXER_WEB_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf wqy-microhei.ttf)  # what the cut leaves
file(GLOB_RECURSE BOXER_CAPTION_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.json
  ${PROJECT_SOURCE_DIR}/src/app/*.cpp ${PROJECT_SOURCE_DIR}/src/scene/*.cpp)
set(BOXER_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
list(TRANSFORM BOXER_WEB_FONT_FILES PREPEND ${BOXER_WEB_FONT_DIR}/ OUTPUT_VARIABLE BOXER_WEB_FONT_OUTPUTS)
add_custom_command(OUTPUT ${BOXER_WEB_FONT_OUTPUTS}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/subset-fonts ${BOXER_WEB_FONT_DIR} ${BOXER_WEB_FONTS} -- ${BOXER_CAPTION_TEXTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/subset-fonts ${BOXER_WEB_FONTS} ${BOXER_CAPTION_TEXTS}
  COMMENT "Cutting the HUD's fonts to the game's characters")
add_custom_target(boxer_web_fonts DEPENDS ${BOXER_WEB_FONT_OUTPUTS})
add_dependencies(boxer_web boxer_web_fonts)
file(GLOB_RECURSE BOXER_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET boxer_web APPEND PROPERTY LINK_DEPENDS ${BOXER_DATA_FILES} ${BOXER_WEB_FONT_OUTPUTS})

target_link_options(boxer_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1
  -sEXPORTED_FUNCTIONS=_main,_boxer_state,_boxer_set_language,_boxer_storage_ready,_boxer_storage_busy,_boxer_check_picture,_boxer_picture_result
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  -sENVIRONMENT=web
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${BOXER_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${BOXER_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${BOXER_WEB_FONT_DIR}/wqy-microhei.ttf@/fonts/wqy-microhei.ttf")

# The page itself (a change to it re-runs the configuration, which copies it again).
configure_file(${PROJECT_SOURCE_DIR}/src/app/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
