#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing (with sudo when not root).
# Usage: tools/install-packages.sh PACKAGE ...
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
# One install at a time: CI builds libraries beside the tests, and apt-get refuses to run twice.
exec 9>"${TMPDIR:-/tmp}/garubondo-install-packages-$(id -u).lock"
flock 9
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
