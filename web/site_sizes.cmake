# Writes the site's files.json: the size of each file the loader downloads, so its bar is right from
# the first byte (a server's lengths come only with each answer). cmake -DSITE=DIR -P site_sizes.cmake
set(entries "")
foreach(name dessert-factory.wasm dessert-factory.data dessert-factory.js)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "site_sizes: ${SITE}/${name} is missing")
  endif()
  file(SIZE ${SITE}/${name} size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ",\n  " body)
file(WRITE ${SITE}/files.json "{\n  ${body}\n}\n")
