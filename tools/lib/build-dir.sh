# Sourced by the commands in tools/ that build: the one scheme of build folders, all inside the
# checkout and ignored by git. `build_dir` prints the plain build's folder, $BUILD_DIR or build/;
# `build_dir KIND` that of a build of its own kind, $KIND_BUILD_DIR or build-KIND/:
#   asan     AddressSanitizer and UndefinedBehaviorSanitizer (check-sanitizers.sh)
#   tsan     ThreadSanitizer (check-threads.sh)
#   fuzz     the libFuzzer targets, with clang (fuzz.sh)
#   package  the Debian package's build, with Debian's flags (package.sh, check-package.sh)
#   web      the web page, with emscripten (web.sh, check-web.sh, bench-web.sh)
#   windows  the Windows programs, with mingw-w64 (windows.sh, check-windows.sh)
#   mutants  a scratch copy of the checkout and its build, for faults put in (mutants.sh)
build_dir() {
  if [ $# = 0 ]; then
    echo "${BUILD_DIR:-build}"
    return
  fi
  local variable
  variable="$(echo "$1" | tr '[:lower:]' '[:upper:]')_BUILD_DIR"
  echo "${!variable:-build-$1}"
}
