# WebAssembly, Debian's Emscripten, run under node. Emscripten's own
# toolchain file does the rest; here, how the executables link and run:
# - at -O0, whatever the compile flags: with Debian's Emscripten 3.1.6 and
#   node 20, the JavaScript optimizer that linking at -O1 or higher runs
#   fails;
# - one .js file with the .wasm inside (node cannot fetch a separate .wasm by
#   path), the host's file system (NODERAWFS), so that a program's standard
#   output is the file or device node was given, and main's exit status as
#   node's;
# - with threads (std::thread, for the concurrency test): the presets compile
#   with -pthread, and memory is then fixed in size, since growing shared
#   memory runs the same failing optimizer.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-O0 -pthread -sSINGLE_FILE=1 -sNODERAWFS=1 -sFORCE_FILESYSTEM=1")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=64MB")
