# Shared by the scripts in this directory; source it, do not run it.

QRV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The packages of scripts/packages.txt, one a line, without comments and blank lines.
qrv_packages() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$QRV_ROOT/scripts/packages.txt"
}

# The listed packages that are not installed.
qrv_missing_packages() {
  local installed
  installed="$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $(qrv_packages) 2>/dev/null |
    awk '$1 == "installed" { print $2 }')" || true
  qrv_packages | grep -vxF -f <(printf '%s\n' "$installed") || true
}

# Installs the missing packages. A stamp in build/, named after the list's hash, lets later
# calls skip even the check, which keeps a no-op run quick.
qrv_install_packages() {
  local stamp
  stamp="$QRV_ROOT/build/.packages-$(sha1sum <"$QRV_ROOT/scripts/packages.txt" | cut -c1-12)"
  [[ -e "$stamp" ]] && return 0

  local missing
  mapfile -t missing < <(qrv_missing_packages)
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}" >&2
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
  fi
  mkdir -p "$QRV_ROOT/build"
  rm -f "$QRV_ROOT"/build/.packages-*
  touch "$stamp"
}

# Configures a preset unless its build tree exists; from then on the build re-runs the
# configuration itself whenever a CMake file or a globbed directory changes.
qrv_configure() {
  local preset="$1"
  [[ -f "$QRV_ROOT/build/$preset/build.ninja" ]] && return 0
  (cd "$QRV_ROOT" && cmake --preset "$preset") >&2
}

qrv_jobs() {
  echo "${JOBS:-$(nproc)}"
}
