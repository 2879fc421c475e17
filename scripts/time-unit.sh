#!/usr/bin/env bash
# Compiler launcher for scripts/measure-test-run.sh: runs one compile and appends its wall and
# processor seconds and its output file to $TEGRION_UNIT_LOG.
out=""
prev=""
for a in "$@"; do
  [ "$prev" = "-o" ] && out="$a"
  prev="$a"
done
start=$(date +%s.%N)
TIMEFORMAT='%U %S'
{ time "$@" 2>&3 3>&-; } 3>&2 2>"${TEGRION_UNIT_LOG}.$$"
rc=$?
end=$(date +%s.%N)
read -r u s < <(tail -1 "${TEGRION_UNIT_LOG}.$$")
rm -f "${TEGRION_UNIT_LOG}.$$"
awk -v a="$start" -v b="$end" -v u="$u" -v s="$s" -v o="${out#"$PWD/"}" \
    'BEGIN { printf "%.2f\t%.2f\t%s\n", b - a, u + s, o }' >> "$TEGRION_UNIT_LOG"
exit $rc
