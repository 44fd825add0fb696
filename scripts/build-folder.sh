# Sourced by the scripts that configure the clang + Ninja presets (test.sh, fuzz.sh).
# A build folder made before those presets used Ninja and clang (make, gcc) is started again: CMake
# cannot change either in a folder it has configured.
restartOldBuildFolder() {
  local cache="$1/CMakeCache.txt"
  if [ -f "$cache" ] && ! { grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" "$cache" &&
    grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$" "$cache"; }; then
    rm -rf "$1"
  fi
}
