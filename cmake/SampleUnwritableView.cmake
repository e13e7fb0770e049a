# Runs the sample program with the flat view's file name taken by a directory: the run fails, naming that
# file, and the folded view's file is written all the same.
# cmake -DPROGRAM=<qrvsample> -DOUT=<directory> -P SampleUnwritableView.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/flat.step")
execute_process(COMMAND "${PROGRAM}" plate --out "${OUT}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "the run ended with ${code}, not 1")
endif()
if(NOT error STREQUAL "error: could not write ${OUT}/flat.step\n")
  message(FATAL_ERROR "the run said: ${error}")
endif()
if(NOT EXISTS "${OUT}/folded.step" OR IS_DIRECTORY "${OUT}/folded.step")
  message(FATAL_ERROR "the folded view was not written")
endif()
file(SIZE "${OUT}/folded.step" size)
if(size LESS 1000)
  message(FATAL_ERROR "the folded view's file holds ${size} bytes")
endif()
