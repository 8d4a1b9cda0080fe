# embed_text(symbol output.cpp input...): the input files joined into one string
# constant of a generated C++ source, rebuilt when an input changes. Used by
# the program's build and by the fuzz project's.
set(embed_script ${CMAKE_CURRENT_LIST_DIR}/embed.cmake)
function(embed_text name output)
  string(REPLACE ";" "|" inputs "${ARGN}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAME=${name} -DINPUTS=${inputs}
            -P ${embed_script}
    DEPENDS ${ARGN} ${embed_script} VERBATIM)
endfunction()
