#!/usr/bin/env bash
# Every command in tools/ (a file that starts with #!) is executable, and answers -h and --help
# with its header comment (a Python command with its docstring), exits 0 and does nothing else:
# no build, no install, nothing on stderr.
#   tests/tools_help_test.sh TOOLS_FOLDER
set -uo pipefail
tools=$(realpath "$1")
failed=0
for command in "$tools"/*; do
  [ -f "$command" ] && [ "$(head -c 2 "$command")" = '#!' ] || continue
  if [ ! -x "$command" ]; then
    echo "FAIL $command: starts with #! but is not executable"
    failed=1
    continue
  fi
  case $command in
    *.py) header=$(python3 -c 'import ast, sys; print(ast.get_docstring(ast.parse(open(sys.argv[1]).read())).strip())' "$command") ;;
    *) header=$(sed -n '2,/^\([^#]\|$\)/s/^# \{0,1\}//p' "$command") ;;
  esac
  if [ -z "$header" ]; then
    echo "FAIL $command: no header comment"
    failed=1
    continue
  fi
  for flag in -h --help; do
    err=$(mktemp)
    out=$(cd / && timeout 20 "$command" "$flag" 2>"$err")
    status=$?
    if [ "$status" != 0 ] || [ "$out" != "$header" ] || [ -s "$err" ]; then
      echo "FAIL $command $flag: status $status"
      diff <(echo "$header") <(echo "$out") | head -5
      head -5 "$err"
      failed=1
    fi
    rm -f "$err"
  done
done
exit $failed
