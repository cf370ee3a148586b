# The user manual, written into a PDF at build time beside the executable.
# tools/make_manual turns docs/manual/manual.md into "Rizoro dezeduv.pdf" with Qt's own PDF
# writer; the key table and the keyboard picture in it come from the program's key table.
include(GNUInstallDirs)

add_executable(make_manual ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_manual.cpp)
target_link_libraries(make_manual PRIVATE pelmar_core)

set(PELMAR_MANUAL_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/docs/manual/manual.md)
set(PELMAR_MANUAL "${CMAKE_CURRENT_BINARY_DIR}/Rizoro dezeduv.pdf")
add_custom_command(
    OUTPUT ${PELMAR_MANUAL}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_manual> ${PELMAR_MANUAL_SOURCE}
            ${PELMAR_MANUAL}
    DEPENDS make_manual ${PELMAR_MANUAL_SOURCE}
    COMMENT "Writing the user manual"
    VERBATIM)
add_custom_target(pelmar_manual ALL DEPENDS ${PELMAR_MANUAL})
# Building the program builds its manual too (the tests read it).
add_dependencies(pelmar pelmar_manual)

install(FILES ${PELMAR_MANUAL} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pelmar)
