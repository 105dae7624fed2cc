#!/usr/bin/env bash
# Times the physical scheme's study runs (GNU time: elapsed seconds, peak resident KB) on
# one core, for this build and, when given, an earlier build of the program:
#   bench/study_runs.sh BUILD/calvora [EARLIER/calvora]
# The reaches are written by bench/study_reach.py into a scratch folder. An earlier build
# reads the 1 m reach only (it knows no Physical_inputs).
set -euo pipefail
new=$(realpath "$1")
old=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
core=${CALVORA_CORE:-2}
run() {  # label folder program
  (cd "$2" && /usr/bin/time -f "$1: %e s, %M KB" taskset -c "$core" "$3" config.xml < /dev/null > console.txt 2> time.txt || true
   tail -1 time.txt)
}
python3 "$here/study_reach.py" "$work/metre" --km 20 --days 7 --cell 1 > /dev/null
python3 "$here/study_reach.py" "$work/summer" --km 100 --days 92 --cell 50 --netcdf --no-csv > /dev/null
python3 "$here/study_reach.py" "$work/week" --km 20 --days 7 --cell 50 --netcdf --daily --outfall 8000,0.25,24 > /dev/null
python3 "$here/study_reach.py" "$work/peaking" --km 20 --days 1 --cell 50 --hydropeaking > /dev/null
python3 "$here/study_reach.py" "$work/peaking-metre" --km 20 --days 1 --cell 1 --hydropeaking > /dev/null
cp -r "$here/../examples" "$work/example"
(cd "$work/example" && for k in 1 2 3; do
   /usr/bin/time -f "example 2 km x 1 day: %e s, %M KB" taskset -c "$core" "$new" config_physical.xml < /dev/null > /dev/null 2> time.txt || true; tail -1 time.txt; done)
run "20 km x 7 days, 1 m cells, CSV" "$work/metre" "$new"
run "100 km x 92 days, 50 m cells, NetCDF only" "$work/summer" "$new"
run "20 km x 7 days, 50 m cells, outfall, NetCDF + daily summary + CSV" "$work/week" "$new"
run "20 km x 1 day of hydropeaking, 50 m cells, CSV" "$work/peaking" "$new"
run "20 km x 1 day of hydropeaking, 1 m cells, CSV" "$work/peaking-metre" "$new"
if [ -n "$old" ]; then
  (cd "$work/example" && for k in 1 2 3; do
     /usr/bin/time -f "earlier build, example: %e s, %M KB" taskset -c "$core" "$old" config_physical.xml < /dev/null > /dev/null 2> time.txt || true; tail -1 time.txt; done)
  rm -rf "$work/metre/out"/* && run "earlier build, 20 km x 7 days, 1 m cells, CSV" "$work/metre" "$old"
fi
