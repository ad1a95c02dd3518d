# Sourced by run-conformance: compiles every probe of conformance/probes with the real compiler and
# compares the verdict with the one written in the probe ("; Compiler: compiled",
# "; Compiler: line N: MESSAGE", or "; Compiler: file: MESSAGE" for an error of the whole script). Each probe shows one thing the compiler takes or refuses, which
# the live checker's Errors rest on (tests/check/ProbesTest.cpp runs the checker over the same
# files). A probe whose verdict changed fails the run; one marked "not compiled yet" shows the
# verdict to write in.
checker_probes() {
  local dir=$root/conformance/probes probe name expected verdict got kind shown failed_probes=0 total=0
  local section work_probes=$work/probes
  [ -d "$dir" ] || return 0
  rm -rf "$work_probes"
  cp -r "$dir" "$work_probes"
  section=$(mktemp)
  {
    echo
    echo "## Probes of what the compiler takes and refuses"
    echo
    echo "| Probe | Kind | Expected | Compiler |"
    echo "|---|---|---|---|"
  } >"$section"
  for probe in "$work_probes"/*.iss; do
    name=$(basename "$probe")
    case "$name" in *"${CONFORMANCE_ONLY:-}"*) ;; *) continue ;; esac
    total=$((total + 1))
    kind=$(sed -n 's/^; Kind: //p' "$probe" | head -n 1 | tr -d '\r')
    expected=$(sed -n 's/^; Compiler: //p' "$probe" | head -n 1 | tr -d '\r')
    verdict=$(flock "$lock" bash -c "$(declare -f compile_one compile_with_iscc compile_with_varnook); \
      mode=iscc compiler='$compiler' limit='$limit' build='$build' compile_one '$probe'")
    case "$verdict" in
      compiled) got=compiled ;;
      "Error on line "*" in "*"$name: "*)
        got=${verdict#Error on line }
        got="line ${got%% *}: ${verdict#*$name: }" ;;
      "Error in "*"$name: "*) got="file: ${verdict#*$name: }" ;; # about the whole script, no line
      *) got=$verdict ;;
    esac
    shown=$got
    if [ "$expected" = "not compiled yet" ]; then
      shown="$got (to be written in the probe)"
    elif [ "$got" != "$expected" ]; then
      failed_probes=$((failed_probes + 1))
      shown="**$got**"
      failed=$((failed + 1))
    fi
    printf '%-44s %s\n' "$name" "$got"
    echo "| $name | ${kind//|/\\|} | ${expected//|/\\|} | ${shown//|/\\|} |" >>"$section"
  done
  echo >>"$section"
  echo "$((total - failed_probes)) of $total probes gave the verdict written in them" >>"$section"
  cat "$section" >>"$results"
  rm -f "$section"
  say "$((total - failed_probes)) of $total probes gave the verdict written in them"
}
checker_probes
