# SPDX-License-Identifier: MIT
# Built-in language data. data/lang/<Language>.txt are language files; at build time
# capturo-lang encodes them into a generated source of capturo_foundation.
#
# capturo-lang must compute the very key codes the program looks up, so it links the key-code and
# language-file sources; capturo_foundation cannot serve, since it needs the tool's output. Those
# sources therefore form capturo_langcore, which the tool and capturo_foundation both link. The
# scanner that reads keys out of the source tree is the tool's alone (and its test's): the
# program never links it.

set(CAPTURO_LANGCORE_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/KeyCode.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/LanguageFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/TextCataloguePairs.cpp)
set(CAPTURO_KEYSCANNER_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tools/KeyScanner.cpp)

get_target_property(capturo_foundation_sources capturo_foundation SOURCES)
list(REMOVE_ITEM capturo_foundation_sources ${CAPTURO_LANGCORE_SOURCES})
set_property(TARGET capturo_foundation PROPERTY SOURCES ${capturo_foundation_sources})

add_library(capturo_langcore STATIC ${CAPTURO_LANGCORE_SOURCES})
target_include_directories(capturo_langcore PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(capturo_langcore PUBLIC Qt6::Core)

add_library(capturo_keyscanner STATIC ${CAPTURO_KEYSCANNER_SOURCES})
target_link_libraries(capturo_keyscanner PUBLIC capturo_langcore)
# The key tool scans this tree by default, and so does the test of the English data.
target_compile_definitions(capturo_keyscanner PRIVATE
    CAPTURO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

add_executable(capturo-lang ${CMAKE_CURRENT_SOURCE_DIR}/tools/LanguageTool.cpp)
target_link_libraries(capturo-lang PRIVATE capturo_keyscanner)

file(GLOB CAPTURO_LANGUAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/*.txt)
set(CAPTURO_LANGUAGE_DATA ${CMAKE_CURRENT_BINARY_DIR}/BuiltInLanguageData.cpp)
add_custom_command(
    OUTPUT ${CAPTURO_LANGUAGE_DATA}
    COMMAND capturo-lang generate ${CAPTURO_LANGUAGE_DATA} ${CAPTURO_LANGUAGE_FILES}
    DEPENDS capturo-lang ${CAPTURO_LANGUAGE_FILES}
    COMMENT "Encoding the built-in language data"
    VERBATIM)

target_sources(capturo_foundation PRIVATE ${CAPTURO_LANGUAGE_DATA})
target_link_libraries(capturo_foundation PUBLIC capturo_langcore)
