# jq -r -f .ci/presets.jq CMakePresets.json: "PRESET ARCHITECTURE RELEASE LINK" for each configure
# preset that is not hidden: the Debian architecture it cross-builds for, else "-"; the release
# whose CI builds it (vendor "number-swap": {"built-on": ...}), else bookworm, CI's machine's; and
# static where it links the C library in. A fact is the preset's own, or its first parent's that has it.
.configurePresets as $all
| def preset($name): $all[] | select(.name == $name);
  def fact(path): (path // ([.inherits // [] | if type == "string" then [.] else . end
                             | .[] | preset(.) | fact(path)] | first));
  $all[] | select(.hidden | not)
  | [.name, (fact(.cacheVariables.NUMBER_SWAP_DEBIAN_ARCHITECTURE) // "-"),
     (.vendor."number-swap"."built-on" // "bookworm"),
     (if fact(.cacheVariables.NUMBER_SWAP_STATIC_PIE) == "ON" then "static" else "shared" end)]
  | join(" ")
