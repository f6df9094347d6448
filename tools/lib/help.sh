# Sourced first by every shell command in tools/, with the command's arguments: for -h or --help
# prints the command's header comment (the comment lines under #!) and ends it, doing nothing else.
for help_arg in "$@"; do
  case $help_arg in
    -h | --help)
      sed -n '2,/^\([^#]\|$\)/s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
  esac
done
