# Run by CPack once the package's files are staged, before the package is built:
# adds what only the Debian package carries, which `cmake --install` leaves out.
set(overrides ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_SCRIVA_SOURCE_DIR}/data/scriva.lintian-overrides ${overrides}/scriva)
file(CHMOD ${overrides}/scriva PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
