#!/bin/sh
# Installs the build into a scratch prefix and builds C consumers against it:
# through the CMake package (shared and static) and through pkg-config.
set -eu
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_RPATH="$work/prefix/lib" >/dev/null
cmake --build "$work/cmake" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "$work/cmake/consumer"
"$work/cmake/consumer_static"

pc=$(dirname "$(find "$work/prefix" -name vrqcc.pc | head -n 1)")
export PKG_CONFIG_PATH="$pc"
libdir=$(pkg-config --variable=libdir vrqcc)
# shellcheck disable=SC2046
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror "$src/main.c" $(pkg-config --cflags --libs vrqcc) \
   -Wl,-rpath,"$libdir" -o "$work/consumer_pc"
"$work/consumer_pc"
# The SONAME is the versioned name.
readelf -d "$libdir/libvrqcc.so" | grep -q 'SONAME.*libvrqcc\.so\.2021'
