# One deterministic fuzz run: FUZZER over the seed corpus CORPUS with seed
# SEED for RUNS calls. New inputs go to a directory under WORK, emptied
# first, so that the run never writes into the source tree and every run
# starts from the same corpus; a crash leaves its input under WORK.
foreach(v FUZZER CORPUS WORK SEED RUNS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_fuzz.cmake needs -D${v}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
set(ENV{VRQCC_FUZZ_REQUIRE_EVERY_EXPORT} 1)
# Two runs of one seed make the same calls. What could set them apart is
# kept out: the operands of the comparisons the library makes include
# addresses, which differ from run to run (-use_cmp=0 keeps the mutations
# from them), and so does the deepest stack address of a call, where a frame
# realigned for wide vectors lies (the fuzz preset builds without the
# stack-depth coverage); the seeds all differ in length, so their order does
# not depend on the directory listing.
set(command ${FUZZER} -seed=${SEED} -runs=${RUNS} -max_len=256 -use_cmp=0 -reload=0 -timeout=30
            -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/found ${CORPUS})
string(JOIN " " shown ${command})
message(STATUS "${shown}")
string(TIMESTAMP start "%s")
execute_process(COMMAND ${command} RESULT_VARIABLE rc)
string(TIMESTAMP end "%s")
math(EXPR seconds "${end} - ${start}")
if(NOT rc EQUAL 0)
  file(GLOB crashes ${WORK}/crash-* ${WORK}/timeout-* ${WORK}/leak-* ${WORK}/oom-*)
  message(FATAL_ERROR "the fuzz run failed (${rc}) after ${seconds} s; the same command shows it again, "
                      "and `${FUZZER} <input>` runs just the failing input: ${crashes}")
endif()
message(STATUS "fuzz run: seed ${SEED}, ${RUNS} runs, ${seconds} s")
