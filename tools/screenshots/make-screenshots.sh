#!/usr/bin/env bash
# Regenerates the README's screenshots through the automation driver: the main menu, a draw
# level mid-drawing, a rope level mid-drag (skipped while there is no rope level) and the win
# menu, then the level contact sheets when the level tool is built. Everything lands in
# docs/images/. Needs the built game: build/loodash (or LOODASH_BIN).
#   tools/screenshots/make-screenshots.sh [--size WxH]
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${LOODASH_BIN:-$repo/build/loodash}"
levels_tool="$(dirname "$game")/loodash-levels"
out="$repo/docs/images"
size="1080x1920"
if [[ "${1:-}" == "--size" && -n "${2:-}" ]]; then size="$2"; fi

if [[ ! -x "$game" ]]; then
    echo "make-screenshots: no game at $game; build it first (or set LOODASH_BIN)" >&2
    exit 1
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the driver commands on standard input; a failed command stops the shot with its answer.
shoot() {
    local name="$1"
    cat > "$work/$name.jsonl"
    if "$game" --headless --ad-fill 0 --size "$size" --replay "$work/$name.jsonl" \
        > "$work/$name.log" 2>&1; then
        echo "wrote docs/images/$name.png"
    else
        echo "make-screenshots: $name failed: $(grep -m1 '"ok":false' "$work/$name.log")" >&2
        return 1
    fi
}

# Points from (x0, y0) to (x1, y1) in `steps` moves, as driver pointer lines (world units).
moves() {
    awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v n="$5" 'BEGIN {
        for (i = 1; i <= n; i++)
            printf "{\"cmd\": \"pointer\", \"action\": \"move\", \"space\": \"world\", \"x\": %.3f, \"y\": %.3f}\n",
                x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n }'
}

shoot main-menu <<JSONL
{"cmd": "ready"}
{"cmd": "wait", "seconds": 1}
{"cmd": "screenshot", "file": "$out/main-menu.png"}
JSONL

# Level 3: the left character's line is half drawn, the finger still down.
shoot draw-level <<JSONL
{"cmd": "ready"}
{"cmd": "load", "mode": "DrawPee", "level": 3}
{"cmd": "wait", "seconds": 0.6}
{"cmd": "pointer", "action": "down", "space": "world", "x": -1.5, "y": -2.6}
$(moves -1.5 -2.6 -1.5 0.4 12)
{"cmd": "screenshot", "file": "$out/draw-level.png"}
JSONL

if [[ -f "$repo/assets/RopeRescue/Level1.json" ]]; then
    # Rope level 1: the rope pulled half way from the home towards the goal.
    shoot rope-level <<JSONL
{"cmd": "ready"}
{"cmd": "load", "mode": "RopeRescue", "level": 1}
{"cmd": "wait", "seconds": 0.6}
{"cmd": "pointer", "action": "down", "space": "world", "x": -0.8, "y": 1.8}
$(moves -0.8 1.8 0.4 -0.4 8)
{"cmd": "screenshot", "file": "$out/rope-level.png"}
JSONL
else
    echo "make-screenshots: no rope levels yet, rope-level.png skipped"
fi

# Level 1 won: the win menu once its stars and reward bar have popped in.
shoot win-menu <<JSONL
{"cmd": "ready"}
{"cmd": "click", "name": "PlayBtn"}
{"cmd": "wait", "seconds": 1.5}
{"cmd": "drag", "space": "world", "points": [[0, -2.6], [0, -2.229], [0, -1.857], [0, -1.486], [0, -1.114], [0, -0.743], [0, -0.371], [0, 0], [0, 0.371], [0, 0.743], [0, 1.114], [0, 1.486], [0, 1.857], [0, 2.229], [0, 2.6]]}
{"cmd": "wait", "seconds": 6}
{"cmd": "expect", "query": {"cmd": "state"}, "path": "menus.WinMenu", "equals": true}
{"cmd": "wait", "seconds": 1.5}
{"cmd": "screenshot", "file": "$out/win-menu.png"}
JSONL

if [[ -x "$levels_tool" ]]; then
    "$levels_tool" render --out "$work/levels" > /dev/null
    cp "$work/levels/draw.png" "$out/levels-draw.png"
    [[ -f "$work/levels/rope.png" ]] && cp "$work/levels/rope.png" "$out/levels-rope.png"
    echo "wrote the level contact sheets into docs/images/"
else
    echo "make-screenshots: no $levels_tool; the contact sheets are left as they are"
fi
