# Shared by the scripts in this directory; source it, do not run it.

QRV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The packages of the groups of scripts/packages.txt, one a line: those listed after a line "[group]"
# for each group named, without comments and blank lines.
qrv_packages() {
  awk -v groups=" $* " '
    { sub(/#.*/, ""); gsub(/[[:space:]]/, "") }
    /^\[.*\]$/ { group = substr($0, 2, length($0) - 2); next }
    $0 != "" && index(groups, " " group " ") { print }
  ' "$QRV_ROOT/scripts/packages.txt"
}

# The packages of the groups named that are not installed.
qrv_missing_packages() {
  local installed
  installed="$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $(qrv_packages "$@") 2>/dev/null |
    awk '$1 == "installed" { print $2 }')" || true
  qrv_packages "$@" | grep -vxF -f <(printf '%s\n' "$installed") || true
}

# Installs the missing packages of the groups named (default: build), e.g. qrv_install_packages build fuzz.
# A stamp in build/ for each group, named after the group's list and its hash, lets later calls skip even
# the check, which keeps a no-op run quick.
qrv_install_packages() {
  local groups=("$@")
  ((${#groups[@]})) || groups=(build)
  local group stamps=() pending=()
  for group in "${groups[@]}"; do
    local stamp
    stamp="$QRV_ROOT/build/.packages-$group-$(qrv_packages "$group" | sha1sum | cut -c1-12)"
    [[ -e "$stamp" ]] || { pending+=("$group"); stamps+=("$stamp"); }
  done
  ((${#pending[@]})) || return 0

  local missing
  mapfile -t missing < <(qrv_missing_packages "${pending[@]}")
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}" >&2
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
  fi
  mkdir -p "$QRV_ROOT/build"
  for group in "${pending[@]}"; do rm -f "$QRV_ROOT/build/.packages-$group-"*; done
  touch "${stamps[@]}"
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
