# Shared helpers for the layer, test and bench folders.

function(kes_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(KES_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kes_layer(NAME <target> [DEPS ...]) : a static library of every .cpp in the
# calling folder (recursively), with the repository root on the include path.
function(kes_layer)
  cmake_parse_arguments(KL "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${KL_NAME} STATIC ${srcs})
  target_include_directories(${KL_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${KL_NAME} PUBLIC ${KL_DEPS})
  kes_warnings(${KL_NAME})
endfunction()

# kes_test(NAME <target> LIBS ... [SOURCES ...]) : a GoogleTest program of the
# given sources (default: every *Test.cpp in the folder), registered with CTest.
function(kes_test)
  cmake_parse_arguments(KT "" "NAME" "LIBS;SOURCES" ${ARGN})
  if(NOT KT_SOURCES)
    file(GLOB KT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  endif()
  add_executable(${KT_NAME} ${KT_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ProcessHome.cpp)
  target_link_libraries(${KT_NAME} PRIVATE ${KT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${KT_NAME} PRIVATE
    KES_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KES_BINARY_DIR="${PROJECT_BINARY_DIR}")
  kes_warnings(${KT_NAME})
  gtest_discover_tests(${KT_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS ${KT_NAME})
endfunction()
