// Built only by the warning gate's test, which expects its one warning to fail the build.
int main() {
    int unused = 0;  // the warning: a variable that is never used
    return 0;
}
