#!/bin/sh
# check_level_symbols.sh READELF CXXFILT LEVEL OBJECT...
#
# Every function an object of a processor level defines with global, weak or
# unique binding must lie in namespace vrqcc::LEVEL. Anything else is an
# inline function or a template of a shared header compiled with that
# level's instructions, which the linker may keep in place of the baseline's
# copy. Data (constant tables) is the same at every level and is not checked.
# The check also refuses a dynamic initialiser, which would run at load time
# on any processor. An empty argument is ignored; no object at all fails.
set -u
readelf=$1
cxxfilt=$2
level=$3
shift 3

# The mangled prefix of vrqcc::LEVEL:: (after _Z, a nested name N with its
# qualifiers, or a local name Z of a function there, nested as deep as it
# goes: a lambda inside a lambda of a kernel is _ZZZN...).
prefix="5vrqcc${#level}${level}"
status=0
objects=0
for object in "$@"; do
    [ -n "$object" ] || continue
    objects=$((objects + 1))
    if ! symbols=$("$readelf" -sW "$object"); then
        echo "cannot read the symbols of $object"
        status=1
        continue
    fi
    bad=$(printf '%s\n' "$symbols" | awk -v prefix="$prefix" '
        $4 ~ /^(FUNC|IFUNC)$/ && $7 != "UND" {
            name = $8
            if ($5 ~ /^(GLOBAL|WEAK|UNIQUE)$/) {
                if (name !~ ("^_ZZ*N[rVKRO]*" prefix)) print name
            } else if (name ~ /^_GLOBAL__sub_I_/) {
                print name
            }
        }')
    if [ -n "$bad" ]; then
        echo "$object defines, outside vrqcc::$level:"
        printf '%s\n' "$bad" | "$cxxfilt" | sed 's/^/    /'
        status=1
    fi
done
if [ "$objects" -eq 0 ]; then
    echo "no objects of level $level to check"
    exit 1
fi
[ "$status" -eq 0 ] && echo "$objects objects of level $level: every global function in vrqcc::$level"
exit "$status"
