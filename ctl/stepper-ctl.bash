# bash completion for stepper-ctl: its subcommands, the options of the
# subcommand on the line, the port numbers of -p and the values some options
# take. The subcommands and options come from the program's own help, the port
# numbers from "stepper-ctl ports", so the completion follows the program.

# The words of the program's help that name subcommands (lines "  name ...")
# or options ("--name").
_stepper_ctl_subcommands() {
    "$1" help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p'
}

_stepper_ctl_options() {
    "$1" help "$2" 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u
}

_stepper_ctl() {
    local program=${COMP_WORDS[0]}
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=
    ((COMP_CWORD > 0)) && previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    case $previous in
    -p | --port)
        COMPREPLY=($(compgen -W "$("$program" ports 2>/dev/null |
            sed -n 's/^\([0-9][0-9]*\):.*/\1/p')" -- "$current"))
        return
        ;;
    --device)
        COMPREPLY=($(compgen -f -- "${current:-/dev/}"))
        return
        ;;
    --out)
        COMPREPLY=($(compgen -f -- "$current"))
        return
        ;;
    --only)
        # A list separated by commas: the chains not named yet, after those named.
        local named=${current%,*} chain chains=
        [[ $current == *,* ]] || named=
        for chain in step direction speed; do
            [[ ,$named, == *,$chain,* ]] || chains+=" ${named:+$named,}$chain"
        done
        COMPREPLY=($(compgen -W "$chains" -- "$current"))
        return
        ;;
    --timeout | --motor | --mode | --value | --feedback | --select | --signal | \
        --home-direction | --home-speed)
        return # a number
        ;;
    esac

    # The subcommand: the first word that is neither an option nor its value.
    local i word subcommand=
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        -p | --port | --device | --out | --only | --timeout | --motor | --mode | --value | \
            --feedback | --select | --signal | --home-direction | --home-speed)
            ((i++))
            ;;
        -*) ;;
        *)
            subcommand=$word
            break
            ;;
        esac
    done

    if [[ -z $subcommand ]]; then
        if [[ $current == -* ]]; then
            COMPREPLY=($(compgen -W "-p --port --device --json --timeout --help --version" \
                -- "$current"))
        else
            COMPREPLY=($(compgen -W "$(_stepper_ctl_subcommands "$program")" -- "$current"))
        fi
        return
    fi

    if [[ $current == -* ]]; then
        local options
        options=$(_stepper_ctl_options "$program" "$subcommand")
        [[ $options == *--port* ]] && options+=" -p"
        COMPREPLY=($(compgen -W "$options" -- "$current"))
        return
    fi
    case $subcommand in
    help)
        COMPREPLY=($(compgen -W "$(_stepper_ctl_subcommands "$program")" -- "$current"))
        ;;
    download | template)
        COMPREPLY=($(compgen -f -- "$current"))
        ;;
    esac
}

complete -F _stepper_ctl stepper-ctl
