# Writes OUT, a header holding one constant: the MD5 of the files in FILES ("|"-separated). The UI
# art cache in the data directory carries it, so any change to the art's sources rebuilds the cache.
string(REPLACE "|" ";" files "${FILES}")
set(all "")
foreach(f ${files})
  file(MD5 ${f} h)
  string(APPEND all ${h})
endforeach()
string(MD5 sum "${all}")
file(WRITE ${OUT}.tmp "#pragma once\n// Generated from the UI art's sources by cmake/HashSources.cmake.\ninline constexpr char kUiArtSourceHash[] = \"${sum}\";\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
