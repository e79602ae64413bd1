# What the report's tables share: times in milliseconds, ratios, a goal's
# verdict and a section's head.

function ms(us) { return sprintf("%.2f", us / 1000) }
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
function verdict(ok) { return ok ? "met" : "**not met**" }

# A section's title and text, then the head of its table; columns are
# separated by " | " and all aligned right.
function section(title, text, columns,   count, rule) {
  printf "## %s\n\n%s\n\n| %s |\n", title, text, columns
  count = split(columns, unused, " [|] ")
  rule = "|"
  while (count-- > 0) rule = rule " ---: |"
  print rule
}
