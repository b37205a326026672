# Every area is one static library made of the sources under its folder; the
# forms under a ui/ folder form a second library that depends on the first,
# so the domain never links QtWidgets.
set(TESSEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

function(tessel_area name dir)
  cmake_parse_arguments(A "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
  set(_dom "")
  set(_ui "")
  foreach(f IN LISTS _all)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${f}")
    if(rel MATCHES "(^|/)ui/")
      list(APPEND _ui "${f}")
    else()
      list(APPEND _dom "${f}")
    endif()
  endforeach()
  add_library(${name} STATIC ${_dom})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPS})
  if(_ui)
    add_library(${name}_ui STATIC ${_ui})
    target_include_directories(${name}_ui PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name}_ui PRIVATE ${TESSEL_WARNINGS})
    target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::PrintSupport ${A_UI_DEPS})
  endif()
endfunction()

# A library that is all user interface (our own form kit).
function(tessel_ui_library name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
  add_library(${name} STATIC ${_all})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_DEPS})
endfunction()
