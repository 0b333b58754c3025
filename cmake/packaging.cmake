# Installing like a desktop program on Linux, and the Debian package built from
# the same rules by CPack: `cmake --build build --target package`.
#
#   /usr/bin/l5s
#   /usr/bin/l5config -> ../lib/lumagon5/l5config
#   /usr/lib/lumagon5/l5config, lumsked.dll   the window and its plan editor
#   /usr/lib/lumagon5/l5places.so             towns and zones, loaded when used
#   /usr/share/applications/l5config.desktop, mime/packages/lumagon5.xml,
#   icons/hicolor/*/apps/l5config.png, man/man1/*.1.gz, man/ru/man1/l5s.1.gz,
#   locale/ru/LC_MESSAGES/l5s.mo (l5s's Russian messages; l5s has them built
#   in and reads none), bash-completion/completions/l5s, doc/lumagon5/
#   (copyright, changelog and plan-settings.schema.json, the settings file's
#   JSON Schema)

# The window finds the plan editor library beside its own program file, so the
# two share a folder of their own (L5_PRIVATE_DIR, set at the top); the
# command in the path is a link to it. Qt resolves the link
# (applicationFilePath() reads /proc/self/exe), so the window looks in the
# private folder, not in /usr/bin.
set(L5_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(L5_STAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${L5_STAGE_DIR})

install(TARGETS l5s RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The places module, loaded by its full path: from /usr/bin/l5s through the
# path built into plan authoring, from the window beside it. A loadable
# library, not a program: not executable.
if(TARGET l5places)
  install(TARGETS l5places LIBRARY DESTINATION ${L5_PRIVATE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${L5_PACKAGING_DIR}/l5s.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME l5s)
# The catalogue l5s is built with, where gettext's tools and translators look
# for it; l5s itself speaks from its built-in copy.
install(FILES ${L5_RUSSIAN_MO} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/ru/LC_MESSAGES RENAME l5s.mo)

if(L5_BUILD_WINDOW)
  install(TARGETS l5config RUNTIME DESTINATION ${L5_PRIVATE_DIR})
  # A loadable library, not a program: not executable.
  install(TARGETS lumsked LIBRARY DESTINATION ${L5_PRIVATE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${L5_PRIVATE_DIR}/l5config)
  file(CREATE_LINK ${link_target} ${L5_STAGE_DIR}/l5config SYMBOLIC)
  install(FILES ${L5_STAGE_DIR}/l5config DESTINATION ${CMAKE_INSTALL_BINDIR})

  install(FILES ${L5_PACKAGING_DIR}/l5config.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${L5_PACKAGING_DIR}/lumagon5.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # The icon theme's sizes, made from the window's own icon picture.
  add_executable(icon_png ${L5_PACKAGING_DIR}/icon_png.cpp)
  target_link_libraries(icon_png PRIVATE Qt${QT_VERSION_MAJOR}::Gui)
  set(icon_picture ${PROJECT_SOURCE_DIR}/pictures/l5config.xpm)
  set(icons "")
  foreach(size 16 32 48 256)
    set(icon ${L5_STAGE_DIR}/icons/${size}/l5config.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${L5_STAGE_DIR}/icons/${size}
      COMMAND icon_png ${icon_picture} ${size} ${icon}
      DEPENDS icon_png ${icon_picture} VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(l5_icons ALL DEPENDS ${icons})

  # The README's picture of the menu entry, drawn from the package's own files
  # (see README, Install); not part of the package.
  add_executable(entry_picture EXCLUDE_FROM_ALL ${L5_PACKAGING_DIR}/entry_picture.cpp)
  target_link_libraries(entry_picture PRIVATE Qt${QT_VERSION_MAJOR}::Gui)
endif()

# Man pages from their scdoc sources, compressed as Debian installs them.
find_program(SCDOC scdoc)
if(SCDOC)
  set(pages l5s)
  if(L5_BUILD_WINDOW)
    list(APPEND pages l5config)
  endif()
  set(man_pages "")
  foreach(page ${pages})
    set(source ${L5_PACKAGING_DIR}/${page}.1.scd)
    set(output ${L5_STAGE_DIR}/${page}.1.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND sh -c "\"$0\" < \"$1\" | gzip -9n > \"$2\"" ${SCDOC} ${source} ${output}
      DEPENDS ${source} VERBATIM)
    list(APPEND man_pages ${output})
  endforeach()
  # l5s's page in Russian too, as man shows it under a Russian locale.
  set(russian_page ${L5_STAGE_DIR}/ru/l5s.1.gz)
  add_custom_command(OUTPUT ${russian_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${L5_STAGE_DIR}/ru
    COMMAND sh -c "\"$0\" < \"$1\" | gzip -9n > \"$2\"" ${SCDOC}
      ${L5_PACKAGING_DIR}/l5s.ru.1.scd ${russian_page}
    DEPENDS ${L5_PACKAGING_DIR}/l5s.ru.1.scd VERBATIM)
  add_custom_target(l5_man_pages ALL DEPENDS ${man_pages} ${russian_page})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${russian_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
else()
  message(STATUS "scdoc not found: the man pages are not built (apt-get install scdoc)")
endif()

# What Debian wants of every package: its copyright and its changelog.
set(changelog ${L5_STAGE_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${L5_PACKAGING_DIR}/changelog ${changelog}
  DEPENDS ${L5_PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(l5_changelog ALL DEPENDS ${changelog})
install(FILES ${L5_PACKAGING_DIR}/copyright ${changelog}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumagon5)
# The settings file's schema, for editors and scripts that check a settings
# file as it is written (docs/user-guide.md). Left uncompressed, as they read
# it by its path.
install(FILES ${PROJECT_SOURCE_DIR}/docs/plan-settings.schema.json
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumagon5)
# lintian's warnings that are accepted, each with its reason, if any are.
if(EXISTS ${L5_PACKAGING_DIR}/lumagon5.lintian-overrides)
  install(FILES ${L5_PACKAGING_DIR}/lumagon5.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lumagon5)
endif()

# The Debian package. Its name follows Debian's NAME_VERSION-REVISION_ARCH
# (lumagon5_1.0.0.4-1_amd64.deb): the revision is that of the packaging, and
# the changelog above records it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumagon5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
  "Lumagon-5 configurator maintainers <maintainers@users.noreply.c-seed-e28370de.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the Lumagon-5 street lighting timer")
# The summary above is the description's first line; CPack puts it there.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The Lumagon-5 timer switches street lighting on three channels by a plan
for the whole year. This package turns a flash file, the year schedule of
the maker's plan editor, into the compact timer plan file (.l5s) that the
timer loads: the window l5config, opened for .l5s files from the desktop,
and the command l5s for scripts and machines without a display. A stand-in
plan editor library authors year plans from dusk and dawn or fixed times.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(L5_BUILD_WINDOW AND QT_VERSION_MAJOR EQUAL 6)
  # Qt 6 keeps its display plugins (xcb, wayland) in a package of their own
  # that no linked library names; without one the window cannot start.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
