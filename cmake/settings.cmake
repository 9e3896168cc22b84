# Build settings. The code reads them from "engine/base/build_settings.h".
set(WOLFPACK_VERSION "1.0.0" CACHE STRING "Application version")
set(WOLFPACK_SCRIPT_KEY "WOLVES" CACHE STRING "Key of the script files")
set(WOLFPACK_MACRO_KEY "HOWLING01" CACHE STRING "Key of the macro file")
set(WOLFPACK_TABLE_STORE_KEY "PackDEN" CACHE STRING "Key of the local table store")
set(GENIUS_NUMBER "0x9E3779B9" CACHE STRING "Constant of the game-server cipher")
set(WOLFPACK_MAX_FRAME_BYTES "16777216" CACHE STRING "Largest frame accepted from the game server")
set(WOLFPACK_ATTRIBUTION_ANDROID_TOKEN "" CACHE STRING "App token of the install-attribution SDK on Android")
set(WOLFPACK_ATTRIBUTION_IOS_TOKEN "" CACHE STRING "App token of the install-attribution SDK on iOS")
set(WOLFPACK_USER_CENTER_APPID "" CACHE STRING "User-center app id (16 hexadecimal digits)")
set(WOLFPACK_USER_CENTER_CLIENTKEY "" CACHE STRING "User-center client key (32 hexadecimal digits)")
set(WOLFPACK_USER_CENTER_ADMIN_ID "" CACHE STRING "User-center admin id (5 digits)")

configure_file(cmake/build_settings.h.in generated/engine/base/build_settings.h @ONLY)
