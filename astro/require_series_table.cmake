# Stops the build when the Chebyshev series table is missing, naming the file, rather
# than leaving the assembler to fail on it. Included by the top CMakeLists.txt with
# MORAVEL_SERIES_TABLE set; the tests also run it as a script (cmake -P).
if(NOT EXISTS "${MORAVEL_SERIES_TABLE}")
  message(FATAL_ERROR "The ephemeris table ${MORAVEL_SERIES_TABLE} is missing: "
                      "write it with tools/ephemeris/make_series.js.")
endif()
