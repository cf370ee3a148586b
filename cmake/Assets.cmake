# Data files the program finds beside its executable: the horn recordings and the user manual.
# Both are made by small generators of our own at build time.
set(PELMAR_ASSET_DIR ${CMAKE_BINARY_DIR}/assets-stage)
file(MAKE_DIRECTORY ${PELMAR_ASSET_DIR})
