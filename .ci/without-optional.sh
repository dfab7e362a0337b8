# shellcheck shell=bash disable=SC2154 # scratch is .ci/run's
# Sourced by .ci/run: step_without_optional, both README commands from a fresh clone with the
# optional packages hidden (.ci/hidden): first LLVM's libc++ alone, then every optional package, git
# among them; then a plain configure without GoogleTest, which builds the program alone, and one
# with the tests, which must stop naming GoogleTest's package.
step_without_optional() {
    local -a libcxx optional gtest
    shopt -s nullglob
    libcxx=(/usr/lib/llvm-*/include/c++ /usr/lib/llvm-*/lib/libc++*)
    mapfile -t optional < <(command -v valgrind jq dpkg-shlibdeps strip-nondeterminism lintian hyperfine git || true)
    gtest=(/usr/include/gtest /usr/include/gmock /usr/lib/*/cmake/GTest /usr/lib/*/libg{test,mock}* /usr/src/googletest)
    git clone --quiet "$PWD" "$scratch/fresh"
    cd "$scratch/fresh" || return
    .ci/hidden "${libcxx[@]}" -- bash -c "$(readme "Build and run every test")" | tee "$scratch/libstdcxx.log"
    ! on_libcxx "build/default/$PROJECT_NAME" || fail "libc++ was not hidden"
    passed "$scratch/libstdcxx.log" packages_are_clean_and_report_exactly
    rm -rf build
    .ci/hidden "${libcxx[@]}" "${optional[@]}" -- bash -c "$(readme "Build and run every test")" | tee "$scratch/none.log"
    passed "$scratch/none.log"
    grep -F "program_passes_memcheck: valgrind is not installed" "$scratch/none.log" >/dev/null || fail "no reason"
    .ci/hidden "${optional[@]}" -- bash -c "$(package default)" | tee "$scratch/no-git.log"
    grep -F "No source archive: git is not installed" "$scratch/no-git.log" >/dev/null || fail "no reason given"
    .ci/hidden "${gtest[@]}" -- bash -c 'cmake -S . -B build/plain && cmake --build build/plain'
    cmp <("build/plain/$PROJECT_NAME") "$OLDPWD/tests/expected/report.txt"
    if .ci/hidden "${gtest[@]}" -- cmake -S . -B build/plain-tests -DBUILD_TESTING=ON >"$scratch/gtest.log" 2>&1; then
        fail "a configure with tests and no GoogleTest went on"
    fi
    tr -s ' \n' '  ' <"$scratch/gtest.log" | grep 'apt-get install libgtest-dev' >/dev/null || fail "no hint"
}
