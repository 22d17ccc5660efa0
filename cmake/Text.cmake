# Text in every build: glyphs from SDL2_ttf or from stb_truetype (Debian's libstb-dev, one header).
# The window build compiles both, so the tests can hold one against the other, and draws with
# SDL2_ttf unless DF_GLYPHS_STB is on; the web build (DF_WEB) has no SDL2_ttf and draws with stb.
#
# The web build reads the default font from its packed data: the font cut down to the characters the
# game shows (web/lib/subset_font.py, with Debian's python3-fonttools; 5 MB down to some 70 kB), made
# at build time by the target df_web_font. DF_WEB_FONT_FILE is where the game opens it, and
# DF_WEB_TEXT_DATA ("build-file@site-path", file_packager's --preload-file form) what the packer must
# put there; the game's link waits for df_web_font.
set(DF_FONT_SOURCE_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The default font")
set(DF_WEB_FONT_FILE /fonts/wqy-microhei-game.ttf)
set(DF_WEB_FONT_BUILT ${CMAKE_BINARY_DIR}/web-font/wqy-microhei-game.ttf)
set(DF_WEB_TEXT_DATA "${DF_WEB_FONT_BUILT}@${DF_WEB_FONT_FILE}")
if(DF_WEB)
  set(DF_GLYPHS_STB ON)
  # Debian's python, whatever python3 comes first on PATH: the font tools are its package.
  find_program(DF_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  execute_process(COMMAND ${DF_SYSTEM_PYTHON} -c "import fontTools" RESULT_VARIABLE df_no_fonttools
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT DF_SYSTEM_PYTHON OR df_no_fonttools)
    message(FATAL_ERROR "the web build cuts its font with python3-fonttools: ./run web installs it")
  endif()
  file(GLOB_RECURSE df_text_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/data/*.json)
  add_custom_command(OUTPUT ${DF_WEB_FONT_BUILT}
                     COMMAND ${DF_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/web/lib/subset_font.py
                             ${DF_FONT_SOURCE_FILE} ${DF_WEB_FONT_BUILT} ${PROJECT_SOURCE_DIR}
                     DEPENDS ${PROJECT_SOURCE_DIR}/web/lib/subset_font.py ${DF_FONT_SOURCE_FILE} ${df_text_data}
                     COMMENT "Cutting the web build's font to the game's characters" VERBATIM)
  add_custom_target(df_web_font ALL DEPENDS ${DF_WEB_FONT_BUILT})
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL add_dependencies dessert-factory df_web_font)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
                 CALL set_property TARGET dessert-factory APPEND PROPERTY LINK_DEPENDS ${DF_WEB_FONT_BUILT})
else()
  option(DF_GLYPHS_STB "Draw text with stb_truetype instead of SDL2_ttf" OFF)
endif()
# Its folder alone goes on the include path: /usr/include itself must never reach the web build.
find_path(STB_TRUETYPE_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Sets up the text sources of a gfx target made from gfx/ (the glob of df_layer, or a web list).
function(df_text target)
  target_include_directories(${target} SYSTEM PRIVATE ${STB_TRUETYPE_DIR})
  target_compile_definitions(${target} PRIVATE DF_GLYPHS_STB=$<BOOL:${DF_GLYPHS_STB}>)
  if(DF_WEB)
    target_compile_definitions(${target} PUBLIC DF_DEFAULT_FONT_FILE="${DF_WEB_FONT_FILE}")
    set_source_files_properties(${PROJECT_SOURCE_DIR}/gfx/SdlTtfGlyphSource.cpp
                                DIRECTORY ${PROJECT_SOURCE_DIR}/gfx PROPERTIES HEADER_FILE_ONLY ON)
  else()
    target_compile_definitions(${target} PUBLIC DF_DEFAULT_FONT_FILE="${DF_FONT_SOURCE_FILE}")
  endif()
endfunction()
