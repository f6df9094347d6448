# Sourced by the library builds (tools/web-libs.sh, tools/windows-libs.sh): Debian's own source
# packages, looked up and fetched through a private apt state kept in the cache folder (never
# through the system's configuration), and built once into a prefix in the cache.
#   debian_sources_versions CACHE NAME...  sets source_version[NAME] to the archive's version
#   debian_sources_fetch CACHE DIR NAME...  unpacks each package at that version into DIR/NAME-*/
#   debian_sources_build CACHE LIBS MINUTES KEY_TEXT BUILD NAME...  prints the prefix
#     CACHE/LIBS-KEY, KEY a hash of KEY_TEXT, after building it unless it is complete: the
#     sources fetched, then `BUILD SOURCE_DIR PREFIX`

# apt's options for the private state under CACHE/apt: a deb-src list of our own.
debian_sources_apt_options() {
  local apt_dir=$1/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    > "$apt_dir/garubondo-src.sources"
  # apt downloads as its own user when run as root: let it write the partial folder.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  fi
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
               -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
               -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts=/dev/null)
}

declare -A source_version
debian_sources_versions() {
  local cache=$1 s apt_options
  shift
  debian_sources_apt_options "$cache"
  # Lists fetched before still name the versions if the archive cannot be reached now.
  apt-get "${apt_options[@]}" -qq update >&2 || echo "debian-sources: could not update the source lists" >&2
  for s in "$@"; do
    source_version[$s]=$(apt-cache "${apt_options[@]}" showsrc "$s" | awk -v s="$s" '
      /^Package:/ { p = $2 } /^Version:/ && p == s { print $2; exit }')
    [ -n "${source_version[$s]}" ] || { echo "debian-sources: no source package $s" >&2; return 1; }
  done
}

debian_sources_fetch() {
  local cache=$1 dir=$2 s dsc apt_options
  shift 2
  debian_sources_apt_options "$cache"
  mkdir -p "$dir"
  # apt downloads as its own user when run as root.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chmod 755 "$dir/.."; chown _apt "$dir"; fi
  for s in "$@"; do
    # mpg123's upstream signature file is missing from the archive: apt says so and exits
    # non-zero, yet every other file arrives, checked against the archive's signed checksums.
    # A file that did not arrive stops dpkg-source below.
    (cd "$dir" && apt-get "${apt_options[@]}" -qq source --download-only "$s=${source_version[$s]}" >&2 || true)
    dsc=$(echo "$dir/${s}_"*.dsc)
    [ -f "$dsc" ] || { echo "debian-sources: could not fetch $s ${source_version[$s]}" >&2; return 1; }
    (cd "$dir" && dpkg-source --no-check -x "$dsc" >&2)
  done
}

debian_sources_build() {
  local cache=$1 libs=$2 minutes=$3 key_text=$4 build=$5 key prefix old
  shift 5
  key=$(sha256sum <<<"$key_text" | cut -c1-16)
  prefix=$cache/$libs-$key
  exec 9>"$cache/$libs.lock"
  flock 9
  if [ ! -f "$prefix/.complete" ]; then
    echo "$libs: building the libraries into $prefix (about $minutes minutes)" >&2
    # What an interrupted build left goes first.
    for old in "$cache/$libs"-*/; do [ -f "$old/.complete" ] || rm -rf "$old"; done
    debian_sources_work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$debian_sources_work"' EXIT
    debian_sources_fetch "$cache" "$debian_sources_work/src" "$@"
    # Installed in place: the libraries' pkg-config and CMake files name their prefix.
    "$build" "$debian_sources_work/src" "$prefix" >&2
    printf '%s\n' "$key_text" > "$prefix/.complete"
  fi
  echo "$prefix"
}
