# SPDX-License-Identifier: MIT
# The program's modules, loaded on first use from beside the running program (see
# src/foundation/PrivateModule.h). They are built into the build tree's top folder, beside
# capturo; every other program of the tree that may load one (test suites, benchmarks) gets a
# link to each module beside itself.
set(CAPTURO_PRIVATE_MODULES capturo_ocr capturo_https)

function(capturo_beside_private_modules target)
    foreach(module IN LISTS CAPTURO_PRIVATE_MODULES)
        add_dependencies(${target} ${module})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${module}>
                    $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:${module}>
            VERBATIM)
    endforeach()
endfunction()
