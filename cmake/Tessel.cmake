# Every area is one static library made of the sources under its folder; the
# forms under a ui/ folder form a second library that depends on the first,
# so the domain never links QtWidgets.
set(TESSEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

# Libraries and test programs are compiled in batches of sources (unity
# builds): most of a file's compile is parsing the same Qt headers, which a
# batch parses once, so a cold build takes well under half the CPU time.
# TESSEL_UNITY_BATCH=1 compiles file by file. A file whose file-local names
# clash with another's in its area is listed in TESSEL_UNITY_ALONE below.
# Test files are compiled without the optimiser, so there parsing is nearly
# all of it and a batch twice as large costs little more than one file.
set(TESSEL_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one batch (1: one by one)")
function(tessel_unity target)
  cmake_parse_arguments(A "" "FACTOR" "" ${ARGN})
  if(NOT TESSEL_UNITY_BATCH GREATER 1)
    return()
  endif()
  if(NOT A_FACTOR)
    set(A_FACTOR 1)
  endif()
  math(EXPR _size "${TESSEL_UNITY_BATCH} * ${A_FACTOR}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_size})
  get_target_property(_srcs ${target} SOURCES)
  foreach(f IN LISTS _srcs)
    get_filename_component(f "${f}" ABSOLUTE)
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/src" "${f}")
    if(_rel IN_LIST TESSEL_UNITY_ALONE)
      set_source_files_properties("${f}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Sources compiled on their own: their file-local names clash with those of
# another file of the same library.
set(TESSEL_UNITY_ALONE
  bank/ui/uFrm_Remessa.cpp
  employees/udmServidores.cpp
  imports/PlanilhaServidores.cpp
  payroll/CalculoDoRegistro.cpp payroll/Figuras.cpp payroll/LeituraFolha.cpp
  payroll/ui/uFrm_ExcluiFolha.cpp payroll/ui/uFrm_ExcluiRubrica.cpp payroll/ui/uFrm_GeraRubricaComplementar.cpp
  payroll/ui/uFrm_LancarEvento.cpp payroll/ui/uFrm_PrioridadeEventos.cpp payroll/ui/uFrm_Reajuste.cpp
  registries/ui/uFrm_CategoriaTipo.cpp registries/ui/uFrm_Centros.cpp registries/ui/uFrm_Funcoes.cpp
  registries/ui/uFrm_Locacoes.cpp registries/ui/uFrm_LotesHolerites.cpp registries/ui/uFrm_Orgaos.cpp
  registries/ui/uFrm_PCCS.cpp registries/ui/uFrm_SIOPE_LocalExercicio.cpp registries/ui/uFrm_TipoComprovante.cpp
  reports/forms/Auditoria.cpp reports/forms/Certidao.cpp reports/forms/DetalhamentoEvento.cpp
  reports/forms/FichaFinanceira.cpp reports/forms/FolhaPagamento.cpp reports/forms/Holerite.cpp
  reports/forms/Listagens.cpp reports/forms/ListagensServidores.cpp reports/forms/ListagensTotais.cpp
  reports/forms/Relatorio.cpp reports/forms/ResumoAnalitico.cpp reports/forms/ResumoGeral.cpp
  reports/forms/Resumos.cpp reports/forms/ServidoresEvento.cpp reports/forms/Transparencia.cpp
  rules/ui/uFrm_Eventos.cpp rules/ui/uFrm_INSS.cpp rules/ui/uFrm_IRRF.cpp rules/ui/uFrm_Parametros.cpp
  rules/ui/uFrm_RPPS.cpp
  statutory/ui/uFrm_Manad_Top.cpp
)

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
  tessel_unity(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPS})
  if(_ui)
    add_library(${name}_ui STATIC ${_ui})
    tessel_unity(${name}_ui)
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
  tessel_unity(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_DEPS})
endfunction()
