#!/usr/bin/env bash
# Builds the web page and audits it with Lighthouse (pinned, from npm, in the library cache) in
# Debian's headless Chromium, served compressed as a well-set host serves it: accessibility,
# best practices, SEO and performance, on Lighthouse's emulated phone (slow 4G, a 4x slower CPU)
# and on its desktop, each the median of RUNS runs (3 by default), with the layout shift (CLS),
# the largest paint (LCP) and the blocking time (TBT). Prints one table, nothing else; each
# run's report is kept in build-web/audit/.
# Usage: tools/bench-page-audit.sh [RUNS]
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
runs=${1:-3}
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
lighthouse=$(lighthouse_dir)
build_and_serve_site
reports="$site_build/audit"
mkdir -p "$reports"
for form in mobile desktop; do
  for run in $(seq "$runs"); do
    preset=()
    [ "$form" = desktop ] && preset=(--preset=desktop)
    CHROME_PATH=/usr/bin/chromium node "$lighthouse/node_modules/lighthouse/cli/index.js" "$site_url" \
      "${preset[@]}" --quiet --output=json --output-path="$reports/$form-$run.json" \
      --only-categories=performance,accessibility,best-practices,seo \
      --chrome-flags="--headless=new --no-sandbox --disable-gpu" >/dev/null 2>&1
  done
done
python3 - "$reports" "$runs" <<'PY'
import json, statistics, sys
reports, runs = sys.argv[1], int(sys.argv[2])
print("| form | accessibility | best practices | SEO | performance (runs) | CLS | LCP s | TBT ms |")
print("|---|---|---|---|---|---|---|---|")
for form in ("mobile", "desktop"):
    got = [json.load(open(f"{reports}/{form}-{run}.json")) for run in range(1, runs + 1)]
    score = lambda r, c: round(100 * (r["categories"][c]["score"] or 0))
    audit = lambda r, a: r["audits"][a]["numericValue"]
    median = lambda values: statistics.median(values)
    perf = [score(r, "performance") for r in got]
    print(f"| {form} | {median([score(r, 'accessibility') for r in got])} | "
          f"{median([score(r, 'best-practices') for r in got])} | {median([score(r, 'seo') for r in got])} | "
          f"{median(perf)} ({', '.join(map(str, perf))}) | "
          f"{median([audit(r, 'cumulative-layout-shift') for r in got]):.3f} | "
          f"{median([audit(r, 'largest-contentful-paint') for r in got]) / 1000:.1f} | "
          f"{median([audit(r, 'total-blocking-time') for r in got]):.0f} |")
PY
