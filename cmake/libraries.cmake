# Every third-party library, as one target. packages.txt names their Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
  bullet
  egl
  fmt
  freetype2
  glesv2
  libcrypto
  libzip
  lua5.1-c++
  ogg
  openal
  sdl2
  stb
  theoradec
  theoraenc
  zlib
)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::SYSTEM Threads::Threads ${CMAKE_DL_LIBS}
  Recast Detour DetourCrowd qrcodegencpp)
target_compile_definitions(libraries INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
target_include_directories(libraries INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Text shaping, for the packer's emoji pictures alone: the game never loads it.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

# libcurl's headers alone: engine/web loads the library on the first request, so that start-up does not
# spend its time resolving curl's many dependencies.
pkg_check_modules(CURL REQUIRED libcurl)
target_include_directories(libraries SYSTEM INTERFACE ${CURL_INCLUDE_DIRS})

# The JNI headers alone: the Java machine is looked for when the program runs, so none is needed to play.
find_package(JNI REQUIRED COMPONENTS JVM)
target_include_directories(libraries SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
