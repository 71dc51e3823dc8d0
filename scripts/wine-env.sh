# Sourced by the scripts that run Windows programs in a prefix of the build
# tree (tests, benchmarks): everything such a program sees is set here, never
# taken from the host.
#   . scripts/wine-env.sh <prefix>
# - The prefix is the given one, never the user's.
# - Fonts: Wine sees, besides the fonts the prefix and the program bring, only
#   the six fonts of Debian's fonts-dejavu-core, through a fontconfig setup of
#   the prefix's own. Fonts the host has in addition (other packages, the
#   user's own folders) never reach the tests.
# - Locale: C.UTF-8, so the Windows code page is the Western one (1252) and
#   file names reach Linux as UTF-8, whatever the host's language.
kve_prefix=$(realpath -m "${1:?wine-env.sh needs the prefix}")
export WINEPREFIX="$kve_prefix" KVE_WINEPREFIX="$kve_prefix"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
export FONTCONFIG_FILE="$kve_prefix/fontconfig/fonts.conf"
kve_wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
