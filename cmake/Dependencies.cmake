# Every third-party library comes from Debian packages (scripts/setup.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA52 REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(TREMOR REQUIRED IMPORTED_TARGET vorbisidec)
find_package(box2d CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Threads REQUIRED)

set(QUARNEL_DEPENDENCIES
    PkgConfig::LUA52 PkgConfig::TREMOR box2d::box2d PNG::PNG ZLIB::ZLIB JPEG::JPEG
    JsonCpp::JsonCpp GLEW::GLEW OpenGL::GL SDL2::SDL2 Threads::Threads ${CMAKE_DL_LIBS})
