# shellcheck shell=bash disable=SC2154 # scratch, tree and cross are .ci/run's
# Sourced by .ci/run: Debian's own checks of the packages.
# reproducible PRESET: reprotest builds PRESET's packages from a fresh clone twice, varying the build
# path, clock, time zone, locale, umask, file order, CPU count, environment, host and kernel names;
# they must be the same bytes, else diffoscope says how they differ. Debian 12's reprotest cannot
# vary the user (its sudo refuses `sudo -h localhost`), so a third build runs as nobody, compared
# with reprotest's first in the same way.
reproducible() {
    local clone=$scratch/reprotest/$1/source store=$scratch/reprotest/$1/builds other=$scratch/reprotest/$1/nobody
    git clone --quiet "$PWD" "$clone"
    reprotest --vary=-user_group --store-dir="$store" -c "$(package "$1") >/dev/null" "$clone" "build/$1/*[-_][0-9]*"
    cp -a "$clone" "$other"
    mkdir "$other/home"
    chown -R nobody:nogroup "$other"
    chmod a+x "$scratch" "$scratch/reprotest" "$scratch/reprotest/$1"
    (cd "$other" && setpriv --reuid=nobody --regid=nogroup --clear-groups -- \
        env HOME="$other/home" bash -c "$(package "$1") >/dev/null")
    mkdir -p "$store/nobody/source-root/build/$1"
    cp "$other/build/$1"/*[-_][0-9]* "$store/nobody/source-root/build/$1/"
    diffoscope --exclude-directory-metadata=yes "$store/control" "$store/nobody"
}
step_reproducible_packages() {  # natively, static and the first cross preset
    local preset
    for preset in default static "${cross[0]}"; do reproducible "$preset"; done
}
step_piuparts() {  # installs, upgrades from the last release, and purges the package, on each release
    local tree=$scratch/previous newest added package previous
    bash -c "$(package default)" >/dev/null
    package=$(ls "build/default/${PROJECT_NAME}_"*"_$(dpkg --print-architecture).deb")
    # The last release: the commit before the one that added the newest changelog entry.
    newest=$(head -n 1 packaging/changelog)
    added=$(git log --format=%H -S"$newest" -- packaging/changelog | tail -n 1)
    git clone --quiet "$PWD" "$tree"
    git -C "$tree" checkout --quiet --detach "$added^"
    (cd "$tree" && bash -c "$(package default)" >/dev/null)
    previous=$(ls "$tree/build/default/"*"_$(dpkg --print-architecture).deb")
    for suite in bookworm trixie sid; do .ci/piuparts "$suite" "$package" "$previous"; done
}
