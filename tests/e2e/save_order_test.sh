#!/usr/bin/env bash
# A settings save as the system sees it (strace): a temporary file of the process's own is
# created exclusively (never through a link), written, flushed to the disk, renamed over the
# settings file, then the folder is flushed, in that order; nothing is opened for writing with
# truncation. The save is the race harness's, once, without a second process traced.
# Usage: save_order_test.sh PATH/TO/settings_race
set -uo pipefail
command -v strace >/dev/null || { echo "SKIP: strace is not installed (tools/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/folder
mkdir "$folder"
# A sanitizer's leak check cannot run under ptrace; the other tests run it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
if ! strace -o "$work/trace" -e trace=openat,open,creat,pwrite64,write,fsync,fdatasync,rename,renameat,renameat2 \
    "$1" 1 "$folder" >/dev/null; then
  echo "FAIL: the save did not go through"
  cat "$work/trace"
  exit 1
fi
# The steps in order, each on the descriptor the one before it opened.
awk -v file="$folder/settings.ini" '
  function fail(why) { print "FAIL: " why ": " $0; bad = 1; exit 1 }
  /O_TRUNC/ && !/\/etc\/|\.so/ { fail("a file opened with truncation") }
  step == 0 && /^openat\(.*"[^"]*settings\.ini\.[^"]*", .* = [0-9]+$/ {
    if ($0 !~ /O_CREAT/) next
    if ($0 !~ /O_EXCL/ || $0 !~ /O_NOFOLLOW/) fail("the temporary file is not created exclusively")
    split($0, q, "\""); temporary = q[2]; fd = $NF; step = 1
    next
  }
  step == 1 && /^(pwrite64|write)\(/ { if ($0 ~ "^[a-z0-9]+\\(" fd ",") step = 2; next }
  step == 1 && /^(fsync|rename)/ { fail("flushed or renamed before it was written") }
  step == 2 && /^fsync\(/ { if ($0 ~ "^fsync\\(" fd "\\)") step = 3; next }
  step == 2 && /^rename/ { fail("renamed before it was flushed") }
  step == 3 && /^rename/ {
    if (index($0, "\"" temporary "\", \"" file "\"") && $NF == 0) step = 4
    else fail("not renamed over the settings file")
    next
  }
  step == 4 && /^openat\(.*O_DIRECTORY/ { folder_fd = $NF; step = 5; next }
  step == 5 && /^fsync\(/ { if ($0 ~ "^fsync\\(" folder_fd "\\)") step = 6; next }
  END {
    if (bad) exit 1
    if (step != 6) { print "FAIL: the save stopped short of step " step + 1 " of write, fsync, rename, fsync of the folder"; exit 1 }
  }' "$work/trace" || { grep -v '\.so\|/etc/\|/proc/\|/sys/' "$work/trace"; exit 1; }
echo "save order test passed: write, fsync, rename, fsync of the folder"
