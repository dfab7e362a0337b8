# Included where a developer's build folder is configured without the tests: ctest there must not
# run the tests that an earlier configure of the folder left behind, whose programs are no longer
# built, so the folder's test list is written afresh with one test, which fails and says why.
enable_testing()
add_test(NAME tests_are_built
         COMMAND sh -c "echo 'this build folder is configured with -DBUILD_TESTING=OFF, so it has no tests: configure it with -DBUILD_TESTING=ON'; exit 1")
