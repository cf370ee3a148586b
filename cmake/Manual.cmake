# The user manual, written into a PDF at build time beside the executable.
