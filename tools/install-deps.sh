#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format clang libclang-rt-dev
    qt6-base-dev libopenal-dev libopenal1
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev libgcrypt20-dev libboost-dev
    xvfb xauth xdotool x11-utils xclip libx11-dev libxtst-dev python3
    fonts-liberation fonts-dejavu-core
    # A locale that writes a decimal comma, for the tests that figures keep their point in it.
    locales
    dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi desktop-file-utils appstream
    # The Windows cross build, its tests under Wine, and keldra-cli's manual as text in its zip.
    g++-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev googletest wine64 wine groff-base bsdextrautils unzip
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    echo "Generating the locale de_DE.UTF-8"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
