# Copies IN to OUT cut to its first PERCENT percent, as a capture that was cut
# off while it was written:
#   cmake -DIN=... -DOUT=... -DPERCENT=... -P cut_file.cmake
file(SIZE "${IN}" size)
math(EXPR keep "${size} * ${PERCENT} / 100")
file(COPY_FILE "${IN}" "${OUT}")
execute_process(COMMAND truncate -s ${keep} "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
