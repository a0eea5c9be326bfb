# Trend recording: one recorded second (the tick, 64 Trending steps, the synced record write
# and header count) and a single word step, in operations a second. Packets come about every
# 1.1 ms. Measured here: a word step 3.7 ns, so the 63 plain passes cost nothing; a whole
# recorded second 0.44 ms of wall time (0.16 ms CPU), nearly all of it the two fdatasyncs of
# the one pass that writes: that pass holds the loop for less than one packet interval, once
# a second, and the port's input queue carries the bytes meanwhile. With the records held in
# TrendFiles (issue 19; nothing waiting, the two link-count checks added) six alternating runs
# of 10 repetitions each against the commit before gave medians of 0.36 ms wall, 0.104 ms CPU
# a second (before: 0.37 ms, 0.109 ms) and 3.5 ns a word step (before 4.1 ns): the same.
bc_bench(bench_recording
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/RecordingBench.cpp
  LIBS bc_test_support_session)
