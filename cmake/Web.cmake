# The browser build (DF_WEB, emscripten's toolchain: `cmake --preset web`): the game as .wasm + .js with
# its data packed beside them, in a static site folder (build-web/site) with our own page.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DF_WEB needs emscripten's toolchain: configure with `cmake --preset web`")
endif()

# emcc's JavaScript steps run on the machine's Node and need Debian's node-acorn, which lives outside
# Node's own search path: every link is told where.
find_path(DF_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT DF_NODE_MODULES)
  message(FATAL_ERROR "the web build needs Debian's node-acorn (./run installs it)")
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${DF_NODE_MODULES}")

# The header-only libraries come from the host, one folder each: /usr/include itself must never reach
# the wasm build, or the host's C library headers would shadow emscripten's.
set(DF_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${DF_HOST_INCLUDE})
foreach(dir nlohmann glm)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the web build needs /usr/include/${dir} (./run installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${DF_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()
add_library(df_host_headers INTERFACE)
target_include_directories(df_host_headers SYSTEM INTERFACE ${DF_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS df_host_headers)
add_library(glm::glm ALIAS df_host_headers)
# The page runs on one thread: no SharedArrayBuffer (which would need special headers from every host).
add_library(Threads::Threads INTERFACE IMPORTED)

# What the web build's older C++ library lacks (coroutines under std, from_chars for floats), ahead of
# the library's own headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)

# The game throws and catches (bad data files, parse errors): emscripten turns that off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Coroutines hand over to the next one with a tail call (symmetric transfer), which wasm has as a
# feature of its own (every current browser runs it).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_compile_definitions(DF_WEB=1)
