# Data files the program finds beside its executable: the horn recordings and the user manual.
# Both are made by small generators of our own at build time.
set(PELMAR_ASSET_DIR ${CMAKE_BINARY_DIR}/assets-stage)
file(MAKE_DIRECTORY ${PELMAR_ASSET_DIR})

# The twelve horn recordings, written by tools/make_horns.cpp (a host tool) beside the
# executable, so the build folder runs as installed, and into the stage for installation.
add_executable(make_horns ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_horns.cpp)
target_compile_features(make_horns PRIVATE cxx_std_20)
set(PELMAR_HORN_FILES)
foreach(dir ${CMAKE_BINARY_DIR} ${PELMAR_ASSET_DIR})
    foreach(n RANGE 1 6)
        list(APPEND PELMAR_HORN_FILES ${dir}/Duda/Duda1/D${n}a.wav ${dir}/Duda/Duda2/D${n}b.wav)
    endforeach()
endforeach()
add_custom_command(OUTPUT ${PELMAR_HORN_FILES}
                   COMMAND make_horns ${CMAKE_BINARY_DIR} ${PELMAR_ASSET_DIR}
                   DEPENDS make_horns
                   COMMENT "Writing the horn recordings")
add_custom_target(pelmar_horns ALL DEPENDS ${PELMAR_HORN_FILES})
# Everything linking the core (program, tests, benchmarks) plays them.
add_dependencies(pelmar_core pelmar_horns)
