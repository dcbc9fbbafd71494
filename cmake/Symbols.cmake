# The program's own symbol data for the bug report's call stacks: after linking, zesym (tools/symbols, built on
# the build machine with formc) reads the functions and line tables of the project's own code from the linked
# program with the cross tool chain's nm, c++filt and objdump, keeps the program as linked beside it
# (<name>.exe.debug.exe) and writes the program anew with the data as the RCDATA resource "ZESYMBOLS" and
# without debug sections and symbol table; every section before the resources keeps its place and bytes.
#
#   ovanta_embed_symbols(<target>)
#       Windows flavours: embeds the symbol data into the executable <target> after each link.
if(NOT WIN32)
  function(ovanta_embed_symbols target)
  endfunction()
  return()
endif()

set(OVANTA_ZESYM_EXECUTABLE ${OVANTA_NATIVE_TOOLS_DIR}/symbols/zesym)
find_program(OVANTA_CXXFILT NAMES ${OVANTA_MINGW_TRIPLE}-c++filt REQUIRED)

function(ovanta_embed_symbols target)
  add_dependencies(${target} ovanta_native_tools)
  # A changed zesym embeds anew.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${OVANTA_ZESYM_EXECUTABLE})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${OVANTA_ZESYM_EXECUTABLE} embed --nm ${CMAKE_NM} --objdump ${CMAKE_OBJDUMP}
            --c++filt ${OVANTA_CXXFILT} --root ${CMAKE_SOURCE_DIR} --linked $<TARGET_FILE:${target}>.debug.exe
            $<TARGET_FILE:${target}>
    COMMENT "Embedding the symbol data of ${target}"
    VERBATIM)
endfunction()
