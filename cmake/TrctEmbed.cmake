# trct_embed_file(TARGET INPUT SYMBOL [NAMESPACE ns]): INPUT's bytes become
# <ns>::<SYMBOL> in a generated source compiled into TARGET (see
# embed_text.cmake); editing INPUT regenerates it. The generated source is
# made by a target of its own, so that a target defined in another folder
# (the host library is) builds it first.
set(TRCT_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_text.cmake)

function(trct_embed_file target input symbol)
  cmake_parse_arguments(E "" "NAMESPACE" "" ${ARGN})
  if(NOT E_NAMESPACE)
    set(E_NAMESPACE trct::embedded)
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  get_filename_component(name ${input} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol} -DNAMESPACE=${E_NAMESPACE}
            -P ${TRCT_EMBED_SCRIPT}
    DEPENDS ${input} ${TRCT_EMBED_SCRIPT}
    COMMENT "Embedding ${name}"
    VERBATIM)
  add_custom_target(trct_embedded_${symbol} DEPENDS ${output})
  add_dependencies(${target} trct_embedded_${symbol})
  target_sources(${target} PRIVATE ${output})
endfunction()
