#!/usr/bin/env bash
# Fails when a C or C++ file includes a header of a folder that its library may not use, and
# names the file, the line and the include. The dependencies run one way:
#   main -> commands -> generators, system, assist -> shell -> preview -> html -> common
# A folder may include any folder below it; generators, system and assist not each other.
# inkwell/main.cpp and inkwell/commands.* may include all of inkwell. common/ includes only
# common/ (never common/widgets/, which is the Qt Widgets side), common/widgets/ includes common/,
# inkwell/html/ is QtCore only (common/ but not common/widgets/), and lexitor/ includes only
# common/. tests/, bench/ and fuzz/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# The library a project file belongs to; empty for files that may include anything.
area_of() {
    case "$1" in
    common/widgets/*) echo common_widgets ;;
    common/*) echo common ;;
    inkwell/html/*) echo html ;;
    inkwell/preview/*) echo preview ;;
    inkwell/shell/*) echo shell ;;
    inkwell/assist/*) echo assist ;;
    inkwell/generators/*) echo generators ;;
    inkwell/system/*) echo system ;;
    inkwell/commands.*) echo commands ;;
    inkwell/main.cpp) echo main ;;
    inkwell/*) echo inkwell_other ;;
    lexitor/*) echo lexitor ;;
    tests/* | bench/* | fuzz/*) echo "" ;;
    *) echo "" ;;
    esac
}

# The libraries an area may include, itself included.
allowed_for() {
    local below_shell="shell preview html common common_widgets"
    case "$1" in
    common) echo "common" ;;
    common_widgets) echo "common common_widgets" ;;
    html) echo "html common" ;;
    preview) echo "preview html common common_widgets" ;;
    shell) echo "$below_shell" ;;
    assist | generators | system) echo "$1 $below_shell" ;;
    commands) echo "commands generators system assist $below_shell" ;;
    main | inkwell_other) echo "main commands generators system assist $below_shell" ;;
    lexitor) echo "lexitor common common_widgets" ;;
    esac
}

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null ||
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sed 's|^\./||')

failures=0
for file in "${files[@]}"; do
    area=$(area_of "$file")
    [ -n "$area" ] || continue
    allowed=" $(allowed_for "$area") "
    dir=$(dirname "$file")
    # Every quoted include, and angle-bracket ones that name a project folder.
    while IFS=: read -r line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/' <<<"$text")
        # Beside the including file first, as the compiler looks, then from the project root.
        if [ -f "$dir/$target" ]; then
            resolved=$(realpath -m --relative-to=. "$dir/$target")
        else
            resolved=$target
        fi
        target_area=$(area_of "$resolved")
        [ -n "$target_area" ] || continue
        if [[ "$allowed" != *" $target_area "* ]]; then
            echo "$file:$line: $(sed -E 's/^[[:space:]]+//' <<<"$text")  ($area may not include $target_area)"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<(common|inkwell|lexitor)/)' "$file" || true)
done

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) against the dependency graph" >&2
    exit 1
fi
