# Debian packages the project needs to build, test and run. Sourced by ./run and ./test.
KLONDIKE_PACKAGES=(
  cmake ninja-build g++ pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjpeg-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  libcairo2-dev librsvg2-dev libmp3lame-dev gnome-cards-data
  fonts-dejavu-core fonts-droid-fallback fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  xvfb xdotool x11-apps
)

# Installs what is missing; without root, prints the install line and exits 2.
klondike_install_packages() {
  local missing=()
  local pkg
  for pkg in "${KLONDIKE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 2
  fi
  echo "Installing: ${missing[*]}" >&2
  apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}
