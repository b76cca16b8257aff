# Runs a schema-checking test program with ZANTREL_SCHEMAS_DIR naming a folder
# that is not there: the override is what the program reads, and each test
# fails at once, naming that folder, instead of waiting on refused notes.
#   cmake -DPROGRAMA=<test program> -DPASTA=<missing folder> -DTESTES=<a;b> -P sem_esquemas.cmake
if(EXISTS "${PASTA}")
  message(FATAL_ERROR "${PASTA} should not exist")
endif()
list(JOIN TESTES ":" filtro)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ZANTREL_SCHEMAS_DIR=${PASTA} ${PROGRAMA} --gtest_filter=${filtro}
  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
set(tudo "${saida}${erros}")
if(rc EQUAL 0)
  message(FATAL_ERROR "passed without its schemas:\n${tudo}")
endif()
foreach(teste ${TESTES})
  if(NOT tudo MATCHES "FAILED  \\] ${teste}")
    message(FATAL_ERROR "${teste} did not fail:\n${tudo}")
  endif()
endforeach()
string(FIND "${tudo}" "${PASTA}" onde)
if(onde EQUAL -1)
  message(FATAL_ERROR "the failure does not name ${PASTA}:\n${tudo}")
endif()
