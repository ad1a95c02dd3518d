# The Debian package: `make package` runs CPack over the install rules in a release build.
# Dependencies come from dpkg-shlibdeps over the installed binary, so they follow whatever the
# build links; Wine only runs the compiler and the setups it writes, so it is recommended.

# Debian policy wants manual pages compressed; gzip -n keeps the bytes independent of the time.
install(CODE [[
  set(varnook_man "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/man/man1/varnook.1")
  if(EXISTS "${varnook_man}")
    execute_process(COMMAND gzip -9 -n -f "${varnook_man}" RESULT_VARIABLE varnook_gzip)
    if(NOT varnook_gzip EQUAL 0)
      message(FATAL_ERROR "gzip of ${varnook_man} failed")
    endif()
  endif()
]])
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/varnook)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnook)
set(CPACK_PACKAGE_VENDOR "Varnook")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Inno Setup installation scripts")
# Lines under 80 columns, as the control file's long description wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Varnook opens, edits and compiles Inno Setup scripts (.iss). The script
text stays the master copy: list pages, entry dialogs and the [Setup]
settings dialog are parsed from it and write back into it, keeping comments,
blank lines and preprocessor lines. Compiling runs the Inno Setup compiler
under Wine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Varnook developers <varnook@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wine)
# The MIME, desktop and icon caches are refreshed by the dpkg triggers of shared-mime-info,
# desktop-file-utils and the icon theme, so the package needs no maintainer scripts of its own.

include(CPack)
