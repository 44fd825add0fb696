# Debian package helpers, sourced by install-deps.sh and web.sh.
#   installed NAME      true when the package is installed
#   install NAME...     installs those that are missing (apt-get update first, once a run)
#   asRoot CMD...       runs a command as root: directly when root already, else through sudo
export DEBIAN_FRONTEND=noninteractive

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

asRoot() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

install() {
  local missing=()
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ -z "${apt_updated:-}" ]; then
    asRoot apt-get update -q
    apt_updated=1
  fi
  asRoot apt-get install -y -q --no-install-recommends "${missing[@]}"
}
