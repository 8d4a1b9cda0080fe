# Turns text files into a C++ source holding them as one string constant.
# Usage: cmake -DOUTPUT=out.cpp -DNAME=symbol -DINPUTS="a.txt|b.txt" -P embed.cmake
set(body "")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" text)
  string(APPEND body "${text}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated at build time from the content files.\n#include <string_view>\nnamespace cat { extern const std::string_view ${NAME}; const std::string_view ${NAME} = R\"~~~(${body})~~~\"; }\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
