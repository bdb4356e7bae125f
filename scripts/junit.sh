# shellcheck shell=bash
# Reads the JUnit file that `ctest --output-junit FILE` writes, with awk only:
# CTest writes one <testcase> start tag a line, and a test's output inside
# <system-out> with &, <, >, " and ' escaped. Sourced by scripts/test.sh.

# Undoes those escapes; both awk programs below begin with it. &amp; goes
# last, so text that was "&lt;" before escaping comes back as "&lt;".
JUNIT_AWK_UNESCAPE='
    function unescape(text) {
      gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text); gsub(/&apos;/, "\047", text)
      gsub(/&amp;/, "\\&", text)
      return text
    }
'

# The test cases of FILE, one a line: status, a tab, the test's name. The
# status is CTest's own: run (passed), fail, notrun or disabled.
junit_cases() {  # file
  [ -f "$1" ] || return 0
  awk "$JUNIT_AWK_UNESCAPE"'
    function attribute(tag, key,    found) {
      if (match(tag, " " key "=\"[^\"]*\"")) return unescape(substr(tag, RSTART + length(key) + 3, RLENGTH - length(key) - 4))
      return ""
    }
    /<testcase / { print attribute($0, "status") "\t" attribute($0, "name") }
  ' "$1"
}

# The names of the test cases of FILE that did not pass (failed, timed out,
# or could not run), one a line.
junit_failed_names() {  # file
  junit_cases "$1" | awk -F '\t' '$1 == "fail" || $1 == "notrun" { print $2 }'
}

# The names of the test cases of FILE that passed, one a line.
junit_passed_names() {  # file
  junit_cases "$1" | awk -F '\t' '$1 == "run" { print $2 }'
}

# Everything the named test of FILE printed, as it printed it.
junit_output() {  # file name
  awk -v wanted="$2" "$JUNIT_AWK_UNESCAPE"'
    /<testcase / {
      name = ""
      if (match($0, / name="[^"]*"/)) name = unescape(substr($0, RSTART + 7, RLENGTH - 8))
      inside = 0
    }
    name == wanted && !inside && /<system-out>/ { inside = 1; sub(/.*<system-out>/, "") }
    inside {
      line = $0
      done = sub(/<\/system-out>.*/, "", line)
      if (!done || line != "") print unescape(line)
      if (done) inside = 0
    }
  ' "$1"
}
