#!/bin/bash
# The bash completion of stepper-ctl, sourced as bash-completion sources it and
# asked to complete lines as the shell would: the cursor at the end of the line,
# the program as the first word. Usage: completion.sh STEPPER_CTL COMPLETION_FILE
set -u
program=$1
# shellcheck source=/dev/null
source "$2"

failures=0

# What the completion offers for the line, sorted, separated by spaces.
offered() {
    local line=$1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_WORDS[0]=$program
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _stepper_ctl
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ' -
}

expect() {
    local line=$1 want=$2 got
    got=$(offered "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: \"$line\" offers \"$got\", not \"$want\""
        failures=$((failures + 1))
    else
        echo "PASS: \"$line\""
    fi
}

[[ $(complete -p stepper-ctl) == "complete -F _stepper_ctl stepper-ctl" ]] ||
    { echo "FAIL: the completion is not registered for stepper-ctl"; failures=$((failures + 1)); }

# The completion reads the program's help, which speaks the user's language:
# it offers the same in Chinese (the C locale) and in English.
expectations() {
    # The subcommands, as the program's help lists them.
    expect "stepper-ctl " "download feedback help home inputs monitor output ports read-input run run-all save status stop stop-all stop-mode template"
    expect "stepper-ctl r" "read-input run run-all"
    expect "stepper-ctl -p 2 --json st" "status stop stop-all stop-mode"
    expect "stepper-ctl help mon" "monitor"
    expect "stepper-ctl -" "--device --help --json --port --timeout --version -p"

    # Each subcommand's own options, and no other.
    expect "stepper-ctl download --" "--device --dry-run --help --json --only --port --timeout"
    expect "stepper-ctl run 1 -" "--device --help --json --port --timeout -p"
    expect "stepper-ctl --device /dev/pts/3 home 1 --home-" "--home-direction --home-speed"
    expect "stepper-ctl monitor --" "--csv --device --help --json --out --port --timeout"
    expect "stepper-ctl template --" "--force --help"
    expect "stepper-ctl ports --" "--help --json"

    # Values: the chains of --only, devices and files.
    expect "stepper-ctl download set.toml --only " "direction speed step"
    expect "stepper-ctl download set.toml --only speed," "speed,direction speed,step"
    expect "stepper-ctl download set.toml --only step,speed," "step,speed,direction"
    expect "stepper-ctl --device /dev/nul" "/dev/null"
    expect "stepper-ctl run --timeout " ""
    expect "stepper-ctl download $dir/bench-" "$dir/bench-3.toml $dir/bench-4.toml"
    expect "stepper-ctl -p 1 monitor --out $dir/bench-3" "$dir/bench-3.toml"

    # The port numbers of -p are those "stepper-ctl ports" lists now.
    ports=$("$program" --json ports | grep -o '"number":[0-9]*' | cut -d: -f2 | sort | paste -sd ' ' -)
    expect "stepper-ctl -p " "$ports"
    expect "stepper-ctl download set.toml --port " "$ports"
}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/bench-3.toml" "$dir/bench-4.toml"
(
    export LC_ALL=C
    unset LANGUAGE LC_MESSAGES
    expectations
    exit $failures
) || failures=$((failures + $?))
(
    unset LC_ALL LC_MESSAGES
    export LANG=en_US.UTF-8 LANGUAGE=en_US:en
    expectations
    exit $failures
) || failures=$((failures + $?))

echo "$failures failed"
((failures == 0))
