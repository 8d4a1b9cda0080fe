# Artwork, installing and packaging, included from the top-level CMakeLists.txt.
# The banner and the icon are SVG files rendered to PNG at build time (the maker's
# name comes from engine/maker.h) and embedded in the program. `cmake --install`
# puts the program, its menu entry and its icons in the standard places; `cpack`
# builds a .deb from the same rules.
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(render_artwork app/artwork/render_artwork.cpp)
target_include_directories(render_artwork PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(render_artwork PRIVATE Qt6::Gui Qt6::Svg)
set(artwork ${CMAKE_BINARY_DIR}/artwork)
function(render_png svg png width height)
  add_custom_command(OUTPUT ${artwork}/${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${artwork}
    COMMAND render_artwork ${CMAKE_SOURCE_DIR}/app/artwork/${svg} ${artwork}/${png} ${width} ${height}
    DEPENDS render_artwork ${CMAKE_SOURCE_DIR}/app/artwork/${svg} ${CMAKE_SOURCE_DIR}/engine/maker.h
    VERBATIM)
endfunction()
# The banner at four times its size, so that it stays sharp when the splash is zoomed.
render_png(banner.svg banner.png 1268 244)
# The figure of question 9 of the free test, likewise at four times its 151 x 82 pixels.
render_png(figure9.svg figure9.png 604 328)
set(programs cat-practice cat-practice-free)
foreach(program ${programs})
  foreach(size 48 256)
    render_png(${program}.svg ${program}-${size}.png ${size} ${size})
  endforeach()
endforeach()
qt_add_resources(catui artwork PREFIX / BASE ${artwork}
  FILES ${artwork}/banner.png ${artwork}/figure9.png ${artwork}/cat-practice-256.png
        ${artwork}/cat-practice-free-256.png)
add_custom_target(icons ALL DEPENDS ${artwork}/cat-practice-48.png ${artwork}/cat-practice-free-48.png)

include(GNUInstallDirs)
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(program ${programs})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES app/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES app/artwork/${program}.svg DESTINATION ${icon_dir}/scalable/apps)
  foreach(size 48 256)
    install(FILES ${artwork}/${program}-${size}.png DESTINATION ${icon_dir}/${size}x${size}/apps
            RENAME ${program}.png)
  endforeach()
endforeach()

file(STRINGS ${CMAKE_SOURCE_DIR}/engine/maker.h maker_name REGEX "kName = ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" maker_name "${maker_name}")
file(STRINGS ${CMAKE_SOURCE_DIR}/engine/maker.h maker_email REGEX "kSupportEmail = ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" maker_email "${maker_email}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cat-practice)
set(CPACK_PACKAGE_VENDOR "${maker_name}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Practice for a timed computer-adaptive test section")
set(CPACK_PACKAGE_DESCRIPTION "A desktop practice program for one timed section of a \
computer-adaptive admission exam: adaptive questions, the Stride Coach pacing trainer, \
an answer page with worked explanations, saved tests and printing. Two programs: \
cat-practice (test 5) and cat-practice-free (the series' free test).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maker_name} <${maker_email}>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries, the C++ run time and libc come from the binary itself; the
# chart library is named as well, so that it stays listed whatever the build links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6charts6, xdg-utils")
include(CPack)
