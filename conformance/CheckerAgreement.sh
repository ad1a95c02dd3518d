# Sourced by run-conformance after its own scripts: compiles the checker's scripts (checker.txt,
# written by varnook_conformance) and compares the line where the compiler stops with the line of
# the checker's first error. Prints the agreement as a figure and lists every disagreement; a
# disagreement does not fail the run, it is a figure to improve. The compiler's own message names
# the line, so these scripts go to the command-line compiler whatever CONFORMANCE_COMPILE says.
checker_agreement() {
  local list=$scripts/checker.txt name checker changed what verdict stopped agreed=0 total=0
  local section shown_compiler shown_checker
  local disagreements=()
  [ -s "$list" ] || return 0
  section=$(mktemp)
  {
    echo
    echo "## The live checker against the compiler"
    echo
    echo "| Script | Mistake put in | Compiler | Checker |"
    echo "|---|---|---|---|"
  } >"$section"
  while IFS=$'\t' read -r name checker changed what; do
    [ -n "$name" ] || continue
    case "$name" in *"${CONFORMANCE_ONLY:-}"*) ;; *) continue ;; esac
    total=$((total + 1))
    verdict=$("$root/conformance/with-compile-lock" "$lock" bash -c "$(declare -f compile_one compile_with_iscc compile_with_varnook); \
      mode=iscc compiler='$compiler' limit='$limit' build='$build' compile_one '$scripts/$name'")
    case "$verdict" in
      compiled) stopped=0 ;;
      "Error on line "*" in "*"$(basename "$name"):"*) stopped=${verdict#Error on line }; stopped=${stopped%% *} ;;
      *) stopped="?" ;; # stopped in another file, or no verdict
    esac
    shown_compiler="line $stopped"
    shown_checker="line $checker"
    [ "$stopped" = 0 ] && shown_compiler=compiled
    [ "$stopped" = "?" ] && shown_compiler=$verdict
    [ "$checker" = 0 ] && shown_checker="no error"
    printf '%-52s compiler: %-10s checker: %s\n' "$name" "$shown_compiler" "$shown_checker"
    echo "| $name | ${what//|/\\|} (line $changed) | ${shown_compiler//|/\\|} | $shown_checker |" >>"$section"
    if [ "$stopped" = "$checker" ]; then
      agreed=$((agreed + 1))
    else
      disagreements+=("$name ($what, line $changed): compiler: $verdict; checker: $shown_checker")
    fi
  done <"$list"
  {
    echo
    echo "checker agreed with the compiler on $agreed of $total scripts"
    if [ ${#disagreements[@]} -gt 0 ]; then
      echo
      echo "Disagreements:"
      echo
      printf -- '- %s\n' "${disagreements[@]}"
    fi
  } >>"$section"
  cat "$section" >>"$results"
  rm -f "$section"
  say "checker agreed with the compiler on $agreed of $total scripts"
}
checker_agreement
