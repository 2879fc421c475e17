#!/usr/bin/env bash
# The first start's time as the planner sees it: from the Return in the access dialog to the
# question for a new project over the main window, in a fresh working folder each time, on a
# virtual screen. This tree (Release, build-release as run.sh builds it) against older commits,
# each built in a worktree of its own (build-messen/<commit>), all in one run: in each round every
# side starts once, the order turned round from one round to the next. Four cases:
#   ruhig     a quiet disk (what other programs wrote is on the disk before each start)
#   sync10    every fsync and fdatasync of the program 10 ms late (strace injects the delay),
#             as on a network share, a USB stick or a busy rotating disk
#   fremd500  another program's 500 MB written beside the working folder without a sync just
#             before each start, so that they wait for the disk while the first start runs
#   fuse      the working folder on a FUSE file system (bindfs), where every call is a round
#             trip to its daemon
# Prints a table: per case and side min / median / max in ms, and per round this tree's time over
# the first commit's (min / median / max of the ratios); then the syncs of one start per side
# (fsync, fdatasync, syncfs, counted by strace in the case sync10).
#
#   scripts/erststart-messen.sh [rounds] [commit ...]        (9 rounds against cb0a3e4)
#
# ERSTSTART_FAELLE="ruhig sync10" measures only those cases; ERSTSTART_JOBS the build's jobs (3).
# Needs xvfb-run, xdotool, strace, bindfs (scripts/install-deps.sh messen).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runden=9
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runden="$1"; shift; fi
staende=("$@")
[ ${#staende[@]} -gt 0 ] || staende=(cb0a3e4)
faelle=(${ERSTSTART_FAELLE:-ruhig sync10 fremd500 fuse})
jobs="${ERSTSTART_JOBS:-3}"

if [ "${ERSTSTART_INNER:-}" != 1 ]; then
  "$here/scripts/install-deps.sh" messen
  # Built before the screen is there: each side's program, this tree last.
  . "$here/scripts/build-dir.sh"
  bau="$here/build-messen"
  mkdir -p "$bau"
  programme=()
  for stand in "${staende[@]}"; do
    baum="$bau/$stand"
    if [ ! -d "$baum" ]; then
      git -C "$here" worktree add --detach "$baum" "$stand" >/dev/null
    fi
    (here="$baum"
     configure_build "$baum/build-release" -DCMAKE_BUILD_TYPE=Release -DTEGRION_TESTS=OFF -DTEGRION_WERROR=OFF
     relative_batches "$baum/build-release"
     cmake --build "$baum/build-release" -j"$jobs" --target tegrion >/dev/null)
    programme+=("$baum/build-release/tegrion")
  done
  configure_build "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DTEGRION_TESTS=OFF -DTEGRION_WERROR=OFF
  relative_batches "$here/build-release"
  cmake --build "$here/build-release" -j"$jobs" --target tegrion >/dev/null
  programme+=("$here/build-release/tegrion")
  namen="${staende[*]} $(git -C "$here" describe --always --dirty)"
  export ERSTSTART_INNER=1 ERSTSTART_NAMEN="$namen" ERSTSTART_FAELLE="${faelle[*]}"
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$runden" "${programme[@]}"
fi

programme=("$@")
read -r -a namen <<<"$ERSTSTART_NAMEN"
tmp="$(mktemp -d /tmp/tegrion-erststart.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT

# One first start of the program in case fall: its time in milliseconds on stdout ("-" where it
# did not reach the main window within a minute), and with sync10 the syncs it made in $tmp/syncs.
einmal() {
  local programm="$1" fall="$2" home unten="" pid prog start ende="" frist dialog
  home="$(mktemp -d "$tmp/home.XXXXXX")"
  local vorne=()
  case "$fall" in
    ruhig) sync ;;
    fremd500)
      sync
      dd if=/dev/zero of="$home.fremd" bs=1M count=500 status=none ;;
    sync10)
      sync
      vorne=(strace -f --seccomp-bpf -e trace=fsync,fdatasync,syncfs
             -e inject=fsync,fdatasync,syncfs:delay_exit=10000 -o "$home.strace") ;;
    fuse)
      unten="$(mktemp -d "$tmp/unten.XXXXXX")"
      bindfs "$unten" "$home"
      sync ;;
  esac
  # The program's own id (strace stands between): what is ended after the start.
  (cd "$home" && TEGRION_HOME="$home" exec "${vorne[@]}" bash -c 'echo $$ >"$1"; exec "$2"' _ "$home.pid" "$programm" \
     >"$home.ausgabe" 2>&1) &
  pid=$!
  if dialog="$(timeout 60 xdotool search --sync --onlyvisible --name '^Zugangsdaten Webserver$' | head -1)" &&
     [ -n "$dialog" ]; then
    sleep 0.5
    # The Return goes to the dialog also where it came up without the focus (a busy machine).
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    start="$(date +%s%N)"
    frist=$((start + 60000000000))
    xdotool key --clearmodifiers Return
    # The question after the start comes in a box titled as the program, over the main window.
    until [ "$(xdotool search --onlyvisible --name '^Tegrion$' 2>/dev/null | wc -l)" -ge 1 ] &&
          [ -e "$home/ok4.dat" ]; do
      [ "$(date +%s%N)" -lt "$frist" ] || break
      sleep 0.005
    done
    [ "$(date +%s%N)" -ge "$frist" ] || ende="$(date +%s%N)"
  fi
  prog="$(cat "$home.pid" 2>/dev/null || true)"
  [ -z "$prog" ] || kill "$prog" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$fall" = sync10 ]; then
    grep -cE '^([0-9]+ +)?(fsync|fdatasync|syncfs)\(' "$home.strace" >"$tmp/syncs" || true
  fi
  if [ -n "$unten" ]; then
    fusermount -u "$home" 2>/dev/null || fusermount3 -u "$home"
    rm -rf "$unten"
  fi
  rm -rf "$home" "$home".*
  if [ -n "$ende" ]; then echo $(((ende - start) / 1000000)); else echo -; fi
}

# min / median / max of the numbers, one a line; a start that failed ("-") is counted beside them.
mmm() {
  awk '/^-$/ {f++; next} /./ {print} END {print "gescheitert", f + 0 > "/dev/stderr"}' 2>"$tmp/f" | sort -g |
    awk '{a[NR]=$1} END {if (NR) printf "%s / %s / %s", a[1], a[int((NR+1)/2)], a[NR]; else printf "–"}'
  read -r _ f <"$tmp/f"
  [ "$f" = 0 ] || printf ' (%s gescheitert)' "$f"
}

titel=(ruhig "ruhige Platte" sync10 "10 ms je Sync" fremd500 "neben 500 MB fremder Schreiblast"
       fuse "FUSE (bindfs)")
declare -A zeiten syncs
for fall in $ERSTSTART_FAELLE; do
  for ((r = 1; r <= runden; r++)); do
    reihe=()
    if ((r % 2)); then
      for ((s = 0; s < ${#programme[@]}; s++)); do reihe+=("$s"); done
    else
      for ((s = ${#programme[@]} - 1; s >= 0; s--)); do reihe+=("$s"); done
    fi
    for s in "${reihe[@]}"; do
      zeiten[$fall,$s]+="$(einmal "${programme[$s]}" "$fall") "
      [ "$fall" != sync10 ] || syncs[$s]="$(cat "$tmp/syncs")"
    done
    echo "$fall, Runde $r: $(for ((s = 0; s < ${#programme[@]}; s++)); do
      printf '%s %s ms  ' "${namen[$s]}" "$(awk '{print $NF}' <<<"${zeiten[$fall,$s]}")"; done)" >&2
  done
done

letzter=$((${#programme[@]} - 1))
kopf="| Erststart, Return → Hauptfenster, ms min / Median / max |"
strich="|---|"
for ((s = 0; s < ${#programme[@]}; s++)); do kopf+=" ${namen[$s]} |"; strich+="---|"; done
kopf+=" ${namen[$letzter]} / ${namen[0]} je Runde (min / Median / max) |"
strich+="---|"
echo "$kopf"
echo "$strich"
for fall in $ERSTSTART_FAELLE; do
  for ((t = 0; t < ${#titel[@]}; t += 2)); do [ "${titel[t]}" != "$fall" ] || zeile="| ${titel[t+1]} |"; done
  for ((s = 0; s < ${#programme[@]}; s++)); do
    zeile+=" $(tr ' ' '\n' <<<"${zeiten[$fall,$s]}" | grep . | mmm) |"
  done
  read -r -a a <<<"${zeiten[$fall,0]}"
  read -r -a b <<<"${zeiten[$fall,$letzter]}"
  zeile+=" $(for ((r = 0; r < ${#a[@]}; r++)); do
    if [ "${a[r]}" = - ] || [ "${b[r]}" = - ]; then echo -; else
      awk -v x="${b[r]}" -v y="${a[r]}" 'BEGIN {printf "%.2f\n", x / y}'; fi; done | mmm) |"
  echo "$zeile"
done
if [ -n "${syncs[0]:-}" ]; then
  printf 'Syncs je Start:'
  for ((s = 0; s < ${#programme[@]}; s++)); do printf ' %s %s' "${namen[$s]}" "${syncs[$s]}"; done
  echo
fi
