# shellcheck shell=bash disable=SC2154 # scratch and tree are .ci/run's
# Sourced by .ci/run: the source archive built as distributions build it.
step_debian_build() {  # the source archive built by dh with LTO; dh_auto_test runs every test
    local tree
    tree=$(source_archive "$scratch/debian")
    DEB_BUILD_MAINT_OPTIONS="hardening=+all optimize=+lto" .ci/debian-build "$tree"
    passed "$tree.log" packages_are_clean_and_report_exactly program_is_hardened
    lto "$tree/obj-"*
}
# lto BUILD: main.cpp was compiled for link-time optimisation (g++'s .gnu.lto_ sections).
lto() {
    readelf --sections --wide "$(find "$1" -path "*/$PROJECT_NAME.dir/main.cpp.o")" | grep -F .gnu.lto_ >/dev/null ||
        fail "main.cpp was compiled without LTO"
}
# step_distribution_flags: the source archive built by a plain configure with -DBUILD_TESTING=ON,
# the flags in the environment: Fedora's redhat-rpm-config (%optflags, %build_ldflags, %cmake's
# arguments) without the compiler profiles that only Fedora installs, which maps no folder (its
# tools rewrite the paths later); Arch's makepkg.conf with its lto and debug options, which maps the
# sources to /usr/src/debug; and clang++ with thin LTO. Each must be warning-free and pass or skip
# every test saying why, on the toolchain's own C++ runtime; the first two compiled for LTO, their
# debug information naming the distribution's folder. Then a distributor's -fcf-protection=none,
# which must stand.
fedora='-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall
    -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS
    -fstack-protector-strong -m64 -march=x86-64 -mtune=generic -fasynchronous-unwind-tables
    -fstack-clash-protection -fcf-protection -mtls-dialect=gnu2 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer'
fedora_ld='-Wl,-z,relro -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,now -Wl,--build-id=sha1 -flto=auto'
arch='-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat
    -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer
    -mno-omit-leaf-frame-pointer -g -ffile-prefix-map=@TREE@=/usr/src/debug/@NAME@ -flto=auto'
arch_ld='-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs -flto=auto'
# distribution NAME CXX CXXFLAGS LDFLAGS CMAKE_ARGUMENT...: builds and tests the tree so.
distribution() {
    echo "ci: $1's build of the source archive"
    local flags
    flags=$(tr -s '\n ' '  ' <<<"${3//@TREE@/$tree}")
    (export CXX=$2 CXXFLAGS=${flags//@NAME@/$PROJECT_NAME} LDFLAGS=$4
        cmake -S "$tree" -B "$scratch/$1" -DBUILD_TESTING=ON "${@:5}" && cmake --build "$scratch/$1" 2>&1) |
        tee "$scratch/$1-build.log"
    ! grep -E ': warning: ' "$scratch/$1-build.log" || fail "$1's flags gave the warnings above"
    (cd "$scratch/$1" && ctest --output-on-failure) | tee "$scratch/$1.log"
    passed "$scratch/$1.log"
    ! on_libcxx "$scratch/$1/$PROJECT_NAME" || fail "$1's plain configure took libc++"
}
step_distribution_flags() {
    local tree
    tree=$(source_archive "$scratch/distributions")
    distribution fedora g++ "$fedora" "$fedora_ld" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_INSTALL_PREFIX=/usr
    lto "$scratch/fedora"
    strings -a "$scratch/fedora/$PROJECT_NAME" | grep -F "$tree" >/dev/null || fail "Fedora's debug information lost $tree"
    distribution arch g++ "$arch" "$arch_ld" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr
    lto "$scratch/arch"
    strings -a "$scratch/arch/$PROJECT_NAME" | grep -Fx "/usr/src/debug/$PROJECT_NAME" >/dev/null ||
        fail "Arch's debug information does not name /usr/src/debug/$PROJECT_NAME"
    distribution clang clang++ "-O2 -g -flto=thin" "-flto=thin"
    CXXFLAGS="-O2 -fcf-protection=none" cmake -S "$tree" -B "$scratch/own-choice" && cmake --build "$scratch/own-choice"
    ! readelf --notes "$scratch/own-choice/$PROJECT_NAME" | grep -E 'IBT|SHSTK' || fail "-fcf-protection=none was overridden"
}
