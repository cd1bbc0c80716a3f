#!/usr/bin/env bash
# The manual pages and the bash completion say what the programs' own --help says: every
# command, option, export format and import source, both ways, so that neither can drift
# from the programs. The pages must also format without a troff warning.
# usage: check_manuals.sh PROGRAM_DIR MANUAL_DIR COMPLETION_FILE
set -uo pipefail
bin=$1
manuals=$2
completion=$3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Two word lists (one word a line) must hold the same words.
same_words() {
    local what=$1 expected actual
    expected=$(sort -u <<<"$2" | sed '/^$/d')
    actual=$(sort -u <<<"$3" | sed '/^$/d')
    [[ -n $expected ]] || fail "$what: nothing read from the help to compare with"
    [[ $expected == "$actual" ]] ||
        fail "$what: expected [$(echo $expected)], found [$(echo $actual)]"
}

# The page as plain text, each paragraph on one line (nothing wrapped or hyphenated).
render() {
    LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$1" 2>/dev/null | col -bx
}

# The lines of a page's section (a heading at the left margin) without the heading.
section() {
    awk -v name="$1" '/^[A-Z]/ { on = ($0 == name); next } on'
}

# The options a text names: words that begin with one or two dashes after a blank, a
# bracket, a comma, a quote or the line's start.
options_in() {
    grep -oE -- '(^|[][ ,"(|])--?[a-zA-Z][-a-zA-Z0-9]*' | sed -E 's/^[][ ,"(|]//'
}

# The options a help text lists at the start of the lines of its "Options:" section.
help_options() {
    awk '/^Options:/ { on = 1; next } /^[^ ]/ { on = 0 } on' | grep -E '^  -' |
        sed -E 's/^  (-[-a-zA-Z0-9]+)(, (--[-a-zA-Z0-9]+))?.*/\1\n\3/'
}

check_troff() {
    local page=$1 warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page"): troff says: $warnings"
    local text
    text=$(render "$page")
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
        grep -qx "$heading" <<<"$text" || fail "$(basename "$page"): no $heading section"
    done
}

# linkhoard and linkhoardsvc: the OPTIONS section names exactly the options --help lists.
check_program() {
    local program=$1 help page
    page="$manuals/$program.1"
    if ! help=$("$bin/$program" --help); then
        fail "$program --help failed"
        return
    fi
    check_troff "$page"
    same_words "$program(1) OPTIONS" "$(help_options <<<"$help")" \
        "$(render "$page" | section OPTIONS | options_in)"
    local usage
    usage=$(head -n 1 <<<"$help" | sed 's/^usage: //')
    render "$page" | section SYNOPSIS | sed -E 's/^ +//' | grep -qxF -- "$usage" ||
        fail "$program(1) SYNOPSIS lacks the usage of --help: $usage"
}

cli=$bin/linkhoard-cli
cli_help=$("$cli" --help) || fail "linkhoard-cli --help failed"
commands=$(awk '/^Commands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF { print $1 }' <<<"$cli_help")
[[ -n $commands ]] || fail "linkhoard-cli --help lists no commands"
formats=$("$cli" export --help | grep -oE 'One of: [a-z ]+' | sed 's/^One of: //' | tr ' ' '\n')
sources=$("$cli" import --help | grep -oE '\(([a-z]+, )+[a-z]+\)' | head -n 1 | tr -d '()' | sed 's/, /\n/g')
[[ -n $formats && -n $sources ]] || fail "no export formats or import sources in the help"

check_cli_manual() {
    local page="$manuals/linkhoard-cli.1" text commands_part
    check_troff "$page"
    text=$(render "$page")
    commands_part=$(section COMMANDS <<<"$text")
    # One subsection a command, headed by the command's usage as its --help gives it.
    same_words "linkhoard-cli(1) COMMANDS" "$commands" \
        "$(grep -E '^   linkhoard-cli ' <<<"$commands_part" | awk '{ print $2 }')"
    local command usage part
    for command in $commands; do
        usage=$("$cli" "$command" --help | head -n 1 | sed 's/^usage: //')
        grep -qxF -- "   $usage" <<<"$commands_part" ||
            fail "linkhoard-cli(1): the heading of $command is not its usage: $usage"
        part=$(awk -v head="   linkhoard-cli $command" \
            'index($0, "   linkhoard-cli ") == 1 { on = (index($0, head " ") == 1 || $0 == head) } on' \
            <<<"$commands_part")
        local allowed
        allowed=$("$cli" "$command" --help | help_options)
        local option
        for option in $(options_in <<<"$part"); do
            grep -qxF -- "$option" <<<"$allowed" || fail "linkhoard-cli(1) names $option under $command, which has no such option"
        done
        case $command in
            export) for format in $formats; do grep -qw -- "$format" <<<"$part" || fail "linkhoard-cli(1) export lacks the format $format"; done ;;
            import) for source in $sources; do grep -qw -- "$source" <<<"$part" || fail "linkhoard-cli(1) import lacks the source $source"; done ;;
        esac
    done
    # The program's own options, and the shared ones every command's --help explains.
    local all_options
    all_options=$(for command in $commands; do "$cli" "$command" --help | help_options; done; echo --version; echo -v)
    for option in $(section OPTIONS <<<"$text" | options_in); do
        grep -qxF -- "$option" <<<"$all_options" || fail "linkhoard-cli(1) OPTIONS names $option, which no command has"
    done
}

# The words the completion offers for a command line, the cursor at its end.
complete_line() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _linkhoard_cli linkhoard-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}"
}

check_completion() {
    # shellcheck disable=SC1091
    source /usr/share/bash-completion/bash_completion
    # shellcheck disable=SC1090
    source "$completion"
    same_words "completion of the command" "$commands"$'\nhelp\n--help\n--version' "$(complete_line 'linkhoard-cli ')"
    same_words "completion after help" "$commands" "$(complete_line 'linkhoard-cli help ')"
    local command
    for command in $commands; do
        same_words "completion of $command's options" \
            "$("$cli" "$command" --help | help_options | grep -- '^--')" \
            "$(complete_line "linkhoard-cli $command --")"
    done
    same_words "completion of export formats" "$formats" "$(complete_line 'linkhoard-cli export ')"
    same_words "completion of export formats after an option's value" "$formats" \
        "$(complete_line 'linkhoard-cli export --key secret ')"
    same_words "completion of import sources" "$sources" "$(complete_line 'linkhoard-cli import ')"
    same_words "completion of --in fields" "title,url" "$(complete_line 'linkhoard-cli find --in title,u')"

    local files
    files=$(mktemp -d)
    mkdir "$files/templates"
    touch "$files/my bookmarks.dat" "$files/other.dat"
    (
        failures=0
        cd "$files" || exit 1
        same_words "completion of file names" "my bookmarks.dat" "$(complete_line 'linkhoard-cli dump my')"
        same_words "completion of the database after the source" $'my bookmarks.dat\nother.dat\ntemplates' \
            "$(complete_line 'linkhoard-cli import netscape bookmarks.html ')"
        same_words "completion of --templates (folders only)" "templates" \
            "$(complete_line 'linkhoard-cli export --templates ')"
        exit "$failures"
    )
    failures=$((failures + $?))
    rm -rf "$files"
}

check_program linkhoard
check_program linkhoardsvc
check_cli_manual
check_completion

if ((failures > 0)); then
    echo "$failures difference(s) between the programs' --help and their manuals or completion" >&2
    exit 1
fi
echo "manual pages and completion match the programs' --help"
