# Turns every file of a folder into a named byte array of one generated C++ source, looked up by
# key (the file name with "." replaced by "_"). Run as a script:
#   cmake -DDIR=<folder> -DOUT=<file.cpp> -P EmbedResources.cmake
# The source is rewritten only when its content changes, so unchanged resources rebuild nothing.
file(GLOB files LIST_DIRECTORIES false ${DIR}/*)
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  string(REPLACE "." "_" key ${name})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char k${index}[] = {\n    ${bytes}0};\n")
  string(APPEND entries "    {\"${key}\", k${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Generated from ${DIR}; do not edit.
#include \"clinic/shell/EmbeddedAssets.h\"

namespace clinic::shell {
namespace {
${arrays}const EmbeddedAssets::Entry kEntries[] = {
${entries}    {nullptr, nullptr, 0}};
}  // namespace

std::span<const EmbeddedAssets::Entry> EmbeddedAssets::entries() {
  return {kEntries, ${index}};
}

}  // namespace clinic::shell
")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
  file(WRITE ${OUT} "${content}")
endif()
