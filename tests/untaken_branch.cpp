// Run without arguments, every line of this program runs and one branch of it never does: a
// coverage check that counted lines alone would pass it.
int main(int argc, char** /*argv*/) {
    return argc > 1 ? 1 : 0;
}
