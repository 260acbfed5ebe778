# Install rules of the calculator, and its help page beside the executable in
# the build tree. Included from the top-level CMakeLists.txt after
# add_subdirectory(workbench), inside if(BUILD_GUI).
#
# The program opens <folder of its executable>/Help/<page>, or else
# <folder of its executable>/../share/titrelle/<page>, where the page is
# EIA_Readme.htm in Chinese and EIA_Readme_en.htm in English: the pages are
# copied beside the executable in the build tree and installed to
# <datadir>/titrelle.

if(NOT TARGET titrelle)
  message(FATAL_ERROR "cmake/Install.cmake: include it after add_subdirectory(workbench), which defines titrelle")
endif()

include(GNUInstallDirs)

set(TITRELLE_HELP_PAGES "${PROJECT_SOURCE_DIR}/Help/EIA_Readme.htm" "${PROJECT_SOURCE_DIR}/Help/EIA_Readme_en.htm")
set(TITRELLE_ICON "${PROJECT_SOURCE_DIR}/packaging/titrelle.svg")
set(TITRELLE_DESKTOP_ENTRY "${PROJECT_SOURCE_DIR}/packaging/titrelle.desktop")
set(TITRELLE_MIME_TYPE "${PROJECT_SOURCE_DIR}/packaging/titrelle-mime.xml")

# Copies the help pages to <folder of Target's executable>/Help/ whenever a
# page changes, and makes Target depend on the copies, so that building the
# program alone (cmake --build ... --target titrelle) brings them.
function(titrelle_copy_help_page Target)
  get_property(MultiConfig GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(MultiConfig)
    # The folder depends on the configuration; copy after every link.
    add_custom_command(TARGET ${Target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${Target}>/Help"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TITRELLE_HELP_PAGES} "$<TARGET_FILE_DIR:${Target}>/Help/"
      VERBATIM)
    return()
  endif()

  # Single-configuration generators: the executable lands in the target's
  # RUNTIME_OUTPUT_DIRECTORY, or else in the binary folder that defined it.
  get_target_property(ExeDir ${Target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT ExeDir)
    get_target_property(ExeDir ${Target} BINARY_DIR)
  endif()
  set(Copies "")
  foreach(Page ${TITRELLE_HELP_PAGES})
    get_filename_component(Name "${Page}" NAME)
    list(APPEND Copies "${ExeDir}/Help/${Name}")
  endforeach()
  add_custom_command(OUTPUT ${Copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ExeDir}/Help"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TITRELLE_HELP_PAGES} "${ExeDir}/Help/"
    DEPENDS ${TITRELLE_HELP_PAGES}
    COMMENT "Copying the help pages beside ${Target}"
    VERBATIM)
  add_custom_target(${Target}_help ALL DEPENDS ${Copies})
  add_dependencies(${Target} ${Target}_help)
endfunction()

titrelle_copy_help_page(titrelle)

# cmake --install <build> --prefix <prefix>:
#   <prefix>/bin/titrelle
#   <prefix>/share/titrelle/EIA_Readme.htm, EIA_Readme_en.htm
#   <prefix>/share/icons/hicolor/scalable/apps/titrelle.svg
#   <prefix>/share/applications/titrelle.desktop (opens the .titrelle files it is given)
#   <prefix>/share/mime/packages/titrelle.xml (the MIME type of .titrelle session files)
install(TARGETS titrelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TITRELLE_HELP_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/titrelle)
install(FILES "${TITRELLE_ICON}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${TITRELLE_DESKTOP_ENTRY}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${TITRELLE_MIME_TYPE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME titrelle.xml)
# The desktop's MIME and application databases learn of the session type when
# the tools are there (a staged install for a package leaves this to the
# package's triggers).
install(CODE "
  if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(UPDATE_MIME_DATABASE update-mime-database)
    find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(UPDATE_MIME_DATABASE)
      execute_process(COMMAND \${UPDATE_MIME_DATABASE} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
    if(UPDATE_DESKTOP_DATABASE)
      execute_process(COMMAND \${UPDATE_DESKTOP_DATABASE} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
  endif()
")
