#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running the game need; with --tests also
# what the tests need (a virtual display among them), with --fuzz what the fuzz targets need,
# with --screenshots the virtual display the README's pictures are taken on, with --bench what
# the benchmarks need (Google Benchmark, XTest for real mouse events on X11, a virtual display,
# valgrind). Installs only what is missing; uses sudo when not run as root.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev libfontconfig-dev
          fonts-liberation2 fonts-dejavu-core qt6-translations-l10n)
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(googletest libgtest-dev libgmock-dev locales xvfb xauth)
fi
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-dev)
fi
if [[ "${1:-}" == "--screenshots" ]]; then
    packages+=(xvfb xauth)
fi
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(libbenchmark-dev pkg-config libxcb-xtest0-dev xvfb xauth valgrind)
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests run once under a Russian locale, whose decimal separator is a comma.
if [[ "${1:-}" == "--tests" ]] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen ||
        echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen >/dev/null
fi
