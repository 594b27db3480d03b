# The browser build: the same engine and game sources compiled by emscripten to WebAssembly,
# with the platform layer of engine/platform/web, navigation through the npm Recast/Detour
# port (engine/nav/web), Bullet's collision libraries from build/web/deps and the header
# libraries copied there by scripts/install-web-deps.sh. Configured by `make web`.
set(GALE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps" CACHE PATH "Bullet and header libraries built for the web")
set(GALE_WEB_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")

# Exceptions carry the engine's error rule; they cost some size and speed, which is the price
# of the same behaviour as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This emscripten's libc++ has only the experimental coroutine header (engine/core/Coroutine.h
# falls back to it), and its compiler warns at every co_await that the header will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Types register themselves from static initialisers: every object file must reach the page,
# as on the desktop. wasm-ld takes the same flags as GNU ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# The desktop's SDL, epoxy and native Recast/Detour parts; engine/*/web/ stands in for them.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX
  "engine/platform/(Window|Application|SdlInput|Haptics|DataDirectoryPersist)\\.cpp$|engine/audio/SdlAudioDevice\\.cpp$|engine/nav/(NavMeshBuilder|DetourCalls)\\.cpp$")
add_library(engine STATIC ${ENGINE_SOURCES})
target_compile_options(engine PRIVATE -Wshadow)
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC "${GALE_WEB_DEPS}/include" "${GALE_WEB_DEPS}/include/bullet")
target_compile_definitions(engine PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
set_source_files_properties(engine/scene/AssetDatabase.cpp PROPERTIES COMPILE_DEFINITIONS GALE_ASSETS_DIR="/assets")
target_link_libraries(engine PUBLIC "${GALE_WEB_DEPS}/lib/libBulletCollision.a" "${GALE_WEB_DEPS}/lib/libLinearMath.a")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  game/*.cpp ui/*.cpp tween/*.cpp save/*.cpp services/*.cpp util/*.cpp tools/*.cpp)
add_library(gamelib STATIC ${GAME_SOURCES})
target_link_libraries(gamelib PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>")
set(GALE_LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,gamelib>")

# The page's run: the headless run's setup and report, stepped by the browser's frames.
set(GALE_WEB_APP_SOURCES app/HeadlessRun.cpp app/GameReport.cpp app/ProfileReport.cpp app/SimActions.cpp
  app/StandaloneScene.cpp app/CommandLine.cpp app/BlocksReport.cpp app/FishReport.cpp app/TutorialsReport.cpp
  app/UnitsReport.cpp app/web/WebMain.cpp)
add_executable(gale ${GALE_WEB_APP_SOURCES})
set(GALE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set_target_properties(gale PROPERTIES OUTPUT_NAME gale SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${GALE_WEB_OUT}")
target_link_libraries(gale PRIVATE ${GALE_LIBS})
set(WEB_DIR "${CMAKE_SOURCE_DIR}/engine/platform/web")
target_link_options(gale PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS
  -sENVIRONMENT=web
  "--pre-js=${WEB_DIR}/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${GALE_WEB_FONT}@${GALE_WEB_FONT}")
set_property(TARGET gale APPEND PROPERTY LINK_DEPENDS "${WEB_DIR}/pre.js")

# The page around the canvas, beside what emscripten writes.
# The navigation port (npm, installed by scripts/install-web-deps.sh) and its bridge, in nav/.
set(RECAST_NPM "${CMAKE_SOURCE_DIR}/node_modules/@recast-navigation")
add_custom_command(TARGET gale POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${WEB_DIR}/index.html" "$<TARGET_FILE_DIR:gale>/index.html"
  COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:gale>/nav"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/engine/nav/web/gale-nav.mjs" "$<TARGET_FILE_DIR:gale>/nav/gale-nav.mjs"
  COMMAND ${CMAKE_COMMAND} -E copy "${RECAST_NPM}/core/dist/index.mjs" "$<TARGET_FILE_DIR:gale>/nav/core.mjs"
  COMMAND ${CMAKE_COMMAND} -E copy "${RECAST_NPM}/wasm/dist/recast-navigation.wasm.js" "$<TARGET_FILE_DIR:gale>/nav/recast-navigation.wasm.js"
  COMMAND ${CMAKE_COMMAND} -E copy "${RECAST_NPM}/wasm/dist/recast-navigation.wasm.wasm" "$<TARGET_FILE_DIR:gale>/nav/recast-navigation.wasm.wasm")
set_property(TARGET gale APPEND PROPERTY LINK_DEPENDS "${WEB_DIR}/index.html" "${CMAKE_SOURCE_DIR}/engine/nav/web/gale-nav.mjs")
