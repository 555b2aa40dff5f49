#!/bin/sh
# run_in_lane.sh LANE PROGRAM [ARGUMENT...]: runs a test program under Wine on the display and in the prefix of the lane,
# which `./dev test` sets up in the folder $KW_LANES so that the lanes run side by side; without one, on the caller's.
lane=$1
shift
if [ -n "${KW_LANES:-}" ] && [ -f "$KW_LANES/$lane" ]; then
  . "$KW_LANES/$lane"
fi
exec wine "$@"
