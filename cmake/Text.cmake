# Text in every build: glyphs from SDL2_ttf or from stb_truetype (Debian's libstb-dev, one header).
# The window build compiles both, so the tests can hold one against the other, and draws with
# SDL2_ttf unless DF_GLYPHS_STB is on; the web build (DF_WEB) has no SDL2_ttf and draws with stb.
#
# The web build reads the default font from its packed data: DF_WEB_FONT_FILE is where the game opens
# it, and DF_WEB_TEXT_DATA ("host-file@site-path", file_packager's --preload-file form) is what the
# packer must put there.
set(DF_FONT_SOURCE_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The default font")
set(DF_WEB_FONT_FILE /fonts/wqy-microhei.ttc)
set(DF_WEB_TEXT_DATA "${DF_FONT_SOURCE_FILE}@${DF_WEB_FONT_FILE}")
if(DF_WEB)
  set(DF_GLYPHS_STB ON)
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
