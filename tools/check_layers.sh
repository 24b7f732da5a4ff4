#!/usr/bin/env bash
# Checks that the folders include one another one way only, from the top down,
# and that only platform/ includes SDL. Prints every include that breaks the
# order and fails; prints one line and succeeds when there is none.
#   tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# From the bottom up. A folder may include its own files and those of the lines
# below it; folders on one line stand side by side and include none of each other.
layers=(
  "platform"
  "art"
  "arena"
  "fighter"
  "player_one opponents"
  "player_two"
  "match"
  "shell"
  "app"
  "tools"
  "bench tests"
)
# Allowed by the order, yet never: the fight rooms and the screens reach the
# characters only through the fighter-type registry that app/ fills.
never=(
  "match player_one" "match opponents" "match player_two"
  "shell player_one" "shell opponents" "shell player_two"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
declare -A barred
for pair in "${never[@]}"; do barred[$pair]=1; done

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

# Every folder with C++ sources stands in the order (a build folder aside).
for dir in */; do
  folder=${dir%/}
  [[ -f $folder/CMakeCache.txt || -n ${rank[$folder]+x} ]] && continue
  if [[ -n $(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit) ]]; then
    fault "$folder/ holds C++ sources but has no place in the order of tools/check_layers.sh"
  fi
done

files=0
includes=0
for folder in ${layers[*]}; do
  [[ -d $folder ]] || continue
  mapfile -d '' sources < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
  ((${#sources[@]} > 0)) || continue
  files=$((files + ${#sources[@]}))
  while IFS= read -r hit; do
    file=${hit%%:*}
    line=${hit#*:}
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]SDL ]] && [[ $folder != platform ]]; then
      fault "$file includes SDL: only platform/ may"
    fi
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    includes=$((includes + 1))
    [[ $target == */* ]] || continue  # beside the file itself
    to=${target%%/*}
    [[ $to == "$folder" ]] && continue
    if [[ -z ${rank[$to]+x} ]]; then
      fault "$file includes $target, from $to/, which has no place in the order"
    elif ((rank[$to] > rank[$folder])); then
      fault "$file includes $target: $to/ stands above $folder/"
    elif ((rank[$to] == rank[$folder])); then
      fault "$file includes $target: $to/ stands beside $folder/"
    elif [[ -n ${barred["$folder $to"]+x} ]]; then
      fault "$file includes $target: $folder/ never includes $to/"
    fi
  done < <(grep -HE '^[[:space:]]*#[[:space:]]*include' -- "${sources[@]}" || true)
done

if ((faults > 0)); then
  echo "$faults includes against the order of the folders" >&2
  exit 1
fi
echo "folders in order: $includes includes of $files files"
