#!/usr/bin/env bash
# Fails when a C or C++ file includes a header of a folder that its library may not use, and
# names the file, the line and the include. The dependencies run one way:
#
#   inkwell/main.cpp
#     -> inkwell/commands.{h,cpp}
#       -> feature folders: assist generators palette ruby pagecheck display editing toolbar
#                           desktop site
#         -> shell -> preview -> html -> common (common/widgets for the widget parts)
#
#   quillpad/ -> inkwell/site, inkwell/html, common (no widgets, no shell)
#   lexitor/  -> common
#
# A folder may include any folder below it. Feature folders never include each other, except
# that generators may include palette (the dialogs' colours). commands composes the features and
# main sits on top. common/ includes only common/ (never common/widgets/, which is the Qt Widgets
# side), common/widgets/ includes common/, and inkwell/html/ is QtCore only. tests/, bench/ and
# fuzz/ may include anything.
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
    inkwell/palette/*) echo palette ;;
    inkwell/ruby/*) echo ruby ;;
    inkwell/pagecheck/*) echo pagecheck ;;
    inkwell/display/*) echo display ;;
    inkwell/editing/*) echo editing ;;
    inkwell/toolbar/*) echo toolbar ;;
    inkwell/desktop/*) echo desktop ;;
    inkwell/site/*) echo site ;;
    inkwell/commands.*) echo commands ;;
    inkwell/main.cpp) echo main ;;
    inkwell/*) echo inkwell_other ;;
    lexitor/*) echo lexitor ;;
    quillpad/*) echo quillpad ;;
    tests/* | bench/* | fuzz/*) echo "" ;;
    *) echo "" ;;
    esac
}

features="assist generators palette ruby pagecheck display editing toolbar desktop site"

is_feature() {
    [[ " $features " == *" $1 "* ]]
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
    generators) echo "generators palette $below_shell" ;;
    assist | palette | ruby | pagecheck | display | editing | toolbar | desktop | site) echo "$1 $below_shell" ;;
    commands) echo "commands $features $below_shell" ;;
    main | inkwell_other) echo "main commands $features $below_shell" ;;
    quillpad) echo "quillpad site html common" ;;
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
            if is_feature "$area" && is_feature "$target_area"; then
                why="feature folder $area may not include feature folder $target_area"
            else
                why="$area may not include $target_area"
            fi
            echo "$file:$line: $(sed -E 's/^[[:space:]]+//' <<<"$text")  ($why)"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<(common|inkwell|lexitor|quillpad)/)' "$file" || true)
done

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) against the dependency graph" >&2
    exit 1
fi
