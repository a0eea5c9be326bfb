# Trend recording: one recorded second (the tick, 64 Trending steps, the synced record write
# and header count) and a single word step, in operations a second. Packets come about every
# 1.1 ms. Measured here: a word step 3.7 ns, so the 63 plain passes cost nothing; a whole
# recorded second 0.44 ms of wall time (0.16 ms CPU), nearly all of it the two fdatasyncs of
# the one pass that writes: that pass holds the loop for less than one packet interval, once
# a second, and the port's input queue carries the bytes meanwhile.
bc_bench(bench_recording
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/RecordingBench.cpp
  LIBS bc_test_support_session)
