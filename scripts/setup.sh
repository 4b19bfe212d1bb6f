# Shared set-up of scripts/test and scripts/demo: install what a fresh Debian machine lacks.
# Sourced, not run.
BRINDLET_PACKAGES="build-essential cmake ninja-build pkg-config libpugixml-dev libsqlite3-dev sqlite3
  unixodbc-dev unixodbc libsqliteodbc postgresql odbc-postgresql libxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev locales clang"

# Parallel jobs of the builds and of ctest: CMAKE_BUILD_PARALLEL_LEVEL when set (a busy or small
# machine), else one per core.
BRINDLET_JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

brindlet_install() {
  brindlet_install_packages
  # The locale tests read and write numbers under a comma-decimal locale.
  if [ "$(id -u)" -eq 0 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 could not be made: the locale tests skip" >&2
  fi
}

brindlet_install_packages() {
  local missing=()
  for p in $BRINDLET_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages (run as root to install): ${missing[*]}" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
