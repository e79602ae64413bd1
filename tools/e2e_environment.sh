# Sourced by the scripts that run the end-to-end tests outside CTest (under
# wine, under valgrind): load_e2e_environment BUILD_DIR NAME sets E2E_PROGRAM
# to the test program as CTest knows it in that build and exports its
# environment (the program under test and the peers' programs among it).
# CTest lists each end-to-end test on its own (label e2e), all with the same
# program and environment: the first one tells both.
load_e2e_environment() {
  local build="$1" name="$2" e2e
  mapfile -t e2e < <(ctest --test-dir "$build" --show-only=json-v1 -L '^e2e$' | node -e '
    const test = JSON.parse(require("fs").readFileSync(0, "utf8")).tests[0];
    if (!test) process.exit(0);
    const environment = test.properties.find((p) => p.name === "ENVIRONMENT");
    console.log([test.command[0], ...(environment ? environment.value : [])].join("\n"));')
  if [ -z "${e2e[0]:-}" ]; then
    echo "$name: no end-to-end tests in $build" >&2
    exit 1
  fi
  local setting
  for setting in "${e2e[@]:1}"; do export "$setting"; done
  E2E_PROGRAM="${e2e[0]}"
}
