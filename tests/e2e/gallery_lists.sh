#!/usr/bin/env bash
# The list controls and headers on the gallery's third page, as a person uses
# them: the list box scrolled by the wheel shows its rows moved over an
# unmoved veiled background, with nothing left of the old rows; the column
# of the button-style header under the pointer is highlighted, and only while
# the pointer is there; a tree node expanded with the keyboard shows its
# children in place of the rows that were below it; a selected list-view row
# shows the selection and gives it up cleanly to the next row; dragging a
# list-view column divider moves the header's and the rows' text with it.
# Values are read back from the layout report, looks from screenshots. The
# skinned controls paint their items over the veiled window picture, which
# is never plain white as the system look is; GALLERY_ARGS=--plain-controls
# makes those checks fail.
source "$(dirname "$0")/gallery_common.sh" e2e_gallery_lists

# Gray levels (0..255) of a rectangle of a screenshot, one "x y gray" line a
# pixel in screen coordinates: SHOT W H X Y
grays() {
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -colorspace Gray -depth 8 -compress none pgm:- |
    awk -v ox="$4" -v oy="$5" '
      { for (i = 1; i <= NF; i++) { t++
          if (t == 2) w = $i; else if (t > 4) { p = t - 5; print ox + p % w, oy + int(p / w), $i } } }'
}
# Text is black; anything darker than this gray level is taken for ink. The
# selection's fill and the tree's dotted lines are lighter.
ink=90
# Bands of rows holding ink, "top bottom left right" each, top to bottom:
# SHOT W H X Y
ink_bands() {
  grays "$@" | awk -v ink="$ink" '
    $3 < ink { if (!($2 in l) || $1 < l[$2]) l[$2] = $1; if ($1 > r[$2]) r[$2] = $1 }
    END {
      n = 0
      for (y in l) ys[++n] = y + 0
      for (i = 2; i <= n; i++) for (j = i; j > 1 && ys[j - 1] > ys[j]; j--) { s = ys[j]; ys[j] = ys[j - 1]; ys[j - 1] = s }
      for (i = 1; i <= n; i++) {
        y = ys[i]
        if (i == 1 || y > ys[i - 1] + 1) { if (i > 1) print top, bottom, left, right; top = y; left = l[y]; right = r[y] }
        bottom = y; if (l[y] < left) left = l[y]; if (r[y] > right) right = r[y]
      }
      if (n) print top, bottom, left, right
    }'
}
# Leftmost ink of a rectangle ("none" without ink): SHOT W H X Y
leftmost_ink() {
  grays "$@" | awk -v ink="$ink" '$3 < ink && (m == "" || $1 < m) { m = $1 } END { print (m == "" ? "none" : m) }'
}
# The veiled window picture shows through an empty part of a control: the
# system look fills it with one plain colour. SHOT W H X Y
over_veil() {
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -colorspace Gray \
    -format '%[fx:maxima - minima >= 0.02 && mean < 0.995]' info: | grep -qx 1
}
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

start_gallery
show_page 2

# --- the list box, scrolled by the wheel. Its first row is selected, so it
# has the keyboard and the wheel; the wheel moves the rows up by whole rows.
# Over the rows that stay in view, the new picture must show the old rows'
# ink moved up by as many rows and nothing else, and where neither shows ink,
# the veiled background exactly as before: a system scroll of the old pixels
# would move the background along, and a partial repaint would leave ink
# where the old rows were.
read -r bl bt br bb _ <<<"$(rect 450)"
# The interior, less the frame and the vertical scroll bar.
lx=$((bl + 3)) ly=$((bt + 3)) lw=$((br - bl - 6 - 18)) lh=$((bb - bt - 6))

# --- no fringe of the key colour: the list box and the tree paint on the
# magenta key, which is left out, and the smoothed edges of their text are
# taken back apart into ink over the veil. A purple pixel (no green, red
# equal to blue, neither black nor white) left in either is a key fringe.
key_fringe() {  # SHOT W H X Y -> how many such pixels
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0
      if (g < 16 && r > 48 && (r - b < 12 && b - r < 12)) n++ } END { print n + 0 }'
}
read -r tl tt tr tb _ <<<"$(rect 452)"
rest
shot fringe
for box in "list box:$lw $lh $lx $ly" "tree:$((tr - tl - 6)) $((tb - tt - 6)) $((tl + 3)) $((tt + 3))"; do
  n=$(key_fringe fringe ${box#*:})
  echo "${box%%:*}: $n key-coloured pixels"
  [ "$n" -eq 0 ] || fail "the ${box%%:*} shows $n pixels of the key colour around its text"
done

xdotool mousemove $((bl + 30)) $((bt + 10)) sleep 0.3 click 1
wait_value 450 10 '^0 0 [0-9]+$' || fail "a click on the list box's first row did not select it: $(value 450)"
# Right of the short texts, low in the box: no ink, no selection.
blank_list() { over_veil "$1" $((lw - 90)) 50 $((lx + 90)) $((bb - 55)); }
settled_list() { shot list-before && blank_list list-before; }
eventually 10 settled_list || fail "the list box's empty rows do not show the veiled window picture"

xdotool click 5
sleep 0.3
rest
wait_value 450 10 '^[1-9][0-9]* 0 ' || fail "the wheel did not scroll the list box: $(value 450)"
read -r top _ row_height <<<"$(value 450)"
shift_px=$((top * row_height))
# "stray missing ink background moved": ink where the moved old rows have
# none, old ink that did not arrive, how many ink pixels the moved old rows
# have, the mean gray difference of the background against the old picture,
# and what it would be if the background had moved with the rows.
scroll_check() {
  shot list-after
  { grays list-before "$lw" "$lh" "$lx" "$ly"; echo; grays list-after "$lw" "$lh" "$lx" "$ly"; } |
    awk -v s="$shift_px" -v ink="$ink" -v y0="$ly" -v h="$lh" '
      function abs(v) { return v < 0 ? -v : v }
      /^$/ { after = 1; next }
      !after { b[$1, $2] = $3; next }
      { a[$1, $2] = $3; xs[$1] = 1 }
      END {
        for (x in xs) for (y = y0; y < y0 + h - s; y++) {
          was = b[x, y + s]; now = a[x, y]
          if (was < ink) { inked++; if (now > 160) missing++ }
          if (now < ink && was > 160) stray++
          if (b[x, y] > 200 && now > 200 && was > 200) {
            n++; diff += abs(now - b[x, y]); moved += abs(was - b[x, y])
          }
        }
        printf "%d %d %d %.2f %.2f\n", stray, missing, inked, diff / n, moved / n
      }'
}
scrolled_cleanly() {
  read -r stray missing inked bg_diff bg_moved <<<"$(scroll_check)"
  [ "$inked" -ge 200 ] && [ "$stray" -le $((inked / 50)) ] && [ "$missing" -le $((inked / 50)) ] &&
    above 1 "$bg_diff" && above "$bg_moved" 2 && blank_list list-after
}
eventually 10 scrolled_cleanly
echo "wheel: top row $top, rows moved $shift_px pixels; $inked ink pixels, $stray stray, $missing missing;" \
  "background differs by $bg_diff (moved along it would differ by $bg_moved)"
scrolled_cleanly || fail "the list box did not redraw cleanly after the wheel: $stray stray and $missing missing ink pixels of $inked, background differs by $bg_diff"

# --- the button-style header: the column under the pointer is highlighted,
# its neighbours are not, and the highlight goes when the pointer leaves.
# Columns are 100 pixels wide; the pointer stays well clear of the dividers.
read -r hl ht _ hb _ <<<"$(rect 453)"
column() { echo 90 $((hb - ht - 4)) $((hl + 100 * $1 + 5)) $((ht + 2)); }  # W H X Y of column $1 (0-based)
# The skin fades its columns into the theme colour (cyan) towards the bottom
# and darkens the highlighted one; the system look is white and light blue.
# Mean blue minus mean red (0..255) of a rectangle: SHOT W H X Y
tint() { convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -format '%[fx:int(255*(mean.b-mean.r))]' info:; }
lower_half() { read -r w h x y <<<"$(column "$1")"; echo "$w" $((h / 2)) "$x" $((y + h / 2)); }
shot header-rest
for c in 0 1 2; do
  # shellcheck disable=SC2046  # the rectangle is four words
  t=$(tint header-rest $(lower_half "$c"))
  [ "$t" -ge 50 ] || fail "header column $c is not in the skin's look: its lower half has a tint of $t"
done
for hot in 0 1 2; do
  xdotool mousemove $((hl + 100 * hot + 50)) $(((ht + hb) / 2))
  highlighted() {
    shot "header-hover-$hot"
    changes=()
    for c in 0 1 2; do
      # shellcheck disable=SC2046  # the rectangle is four words
      changes+=("$(difference header-rest "header-hover-$hot" $(column "$c"))")
    done
    for c in 0 1 2; do
      if [ "$c" = "$hot" ]; then above "${changes[c]}" 0.02 || return 1
      else above 0.003 "${changes[c]}" || return 1; fi
    done
    # shellcheck disable=SC2046
    hot_tint=$(tint "header-hover-$hot" $(lower_half "$hot"))
    [ "$hot_tint" -ge 50 ]
  }
  eventually 5 highlighted || fail "the pointer on header column $hot did not highlight it alone in the skin's look: changes ${changes[*]}, tint $hot_tint"
  echo "the pointer on header column $hot highlights it: changes ${changes[*]}, tint $hot_tint"
done
rest
# shellcheck disable=SC2046
unlit() { shot header-left && above 0.003 "$(difference header-rest header-left $(column 2))"; }
eventually 5 unlit || fail "the header column stayed highlighted after the pointer left"

# --- the tree: a click on its empty part gives it the keyboard; Home and
# Down select the first child of the expanded root, which has children of
# its own, and Right expands it. Its two children then stand in the two rows
# below it, each indented one step further, and the rows that were there
# move down two rows, unchanged.
read -r tl tt tr tb _ <<<"$(rect 452)"
read -r shown item_height <<<"$(value 452)"
[ "$shown" = 5 ] || fail "the tree shows $shown items at the start, expected 5"
xdotool mousemove $((tl + 80)) $((tb - 20)) sleep 0.3 click 1 sleep 0.3
rest
xdotool key Home sleep 0.2 key Down
# Leftmost ink of each item's row, rows 0..6: SHOT
row_starts() {
  local k starts=()
  for k in 0 1 2 3 4 5 6; do
    starts+=("$(leftmost_ink "$1" $((tr - tl - 4)) "$item_height" $((tl + 2)) $((tt + 2 + k * item_height)))")
  done
  echo "${starts[*]}"
}
blank_tree() { over_veil "$1" $((tr - tl - 6)) 40 $((tl + 3)) $((tb - 45)); }
selected_child() {
  shot tree-before && blank_tree tree-before &&
    read -r -a before <<<"$(row_starts tree-before)" && [ "${before[5]}" = none ] && [ "${before[6]}" = none ] &&
    [ "${before[2]}" != none ] && [ "${before[4]}" != none ]
}
eventually 10 selected_child || fail "the tree's rows before expanding are not as expected (or not over the veil): ${before[*]}"
xdotool key Right
wait_value 452 10 '^7 ' || fail "Right did not expand the selected tree node: it shows $(value 452) items"
expanded() {
  shot tree-after && blank_tree tree-after && read -r -a after <<<"$(row_starts tree-after)" &&
    [ "${after[2]}" != none ] && [ "${after[3]}" != none ] && [ "${after[5]}" != none ] && [ "${after[6]}" != none ] &&
    [ "${after[2]}" -ge $((before[2] + 10)) ] && [ "${after[3]}" -ge $((before[2] + 10)) ] &&
    near "${after[4]}" "${before[2]}" 1 && near "${after[5]}" "${before[3]}" 1 && near "${after[6]}" "${before[4]}" 1
}
eventually 10 expanded
echo "tree rows start at ${before[*]} before and ${after[*]} after expanding"
expanded || fail "after expanding, the tree's rows start at ${after[*]} (before: ${before[*]})"

# --- the list view: a click on a row selects it and the row shows the
# selection; Down hands it to the next row, and the row left behind looks
# as it did before it was ever selected.
read -r ll lt lr lb _ <<<"$(rect 451)"
read -r selected row_top row_h w0 w1 w2 <<<"$(value 451)"
[ "$selected" = -1 ] && [ "$row_h" -gt 0 ] || fail "unexpected list view at the start: $(value 451)"
row() { echo $((w0 + w1 + w2 - 4)) $((row_h - 2)) $((ll + 4)) $((row_top + $1 * row_h + 1)); }  # W H X Y of row $1
blank_view() { over_veil "$1" $((lr - ll - 10)) 40 $((ll + 5)) $((lb - 50)); }
view_rest() { shot view-rest && blank_view view-rest; }
eventually 10 view_rest || fail "the list view's empty part does not show the veiled window picture"
xdotool mousemove $((ll + 40)) $((row_top + 2 * row_h + row_h / 2)) sleep 0.3 click 1
rest
wait_value 451 10 '^2 ' || fail "a click on the third list-view row did not select it: $(value 451)"
# shellcheck disable=SC2046  # rectangles are four words
shows_selection() {  # SHOT SELECTED_ROW: that row alone differs from the rest picture
  local k
  changes=()
  for k in 1 2 3 4; do changes+=("$(difference view-rest "$1" $(row "$k"))"); done
  for k in 1 2 3 4; do
    if [ "$k" = "$2" ]; then above "${changes[k - 1]}" 0.05 || return 1
    else above 0.003 "${changes[k - 1]}" || return 1; fi
  done
  blank_view "$1"
}
eventually 10 eval 'shot view-selected && shows_selection view-selected 2' ||
  fail "the selected list-view row does not show the selection alone: changes of rows 1-4 ${changes[*]}"
echo "the selected row shows: changes of rows 1-4 ${changes[*]}"
xdotool key Down
wait_value 451 10 '^3 ' || fail "Down did not move the list view's selection to the fourth row: $(value 451)"
eventually 10 eval 'shot view-moved && shows_selection view-moved 3' ||
  fail "after Down the fourth list-view row does not show the selection alone: changes of rows 1-4 ${changes[*]}"
echo "after Down: changes of rows 1-4 ${changes[*]}"

# --- the list view's first column divider, dragged 60 pixels to the right:
# the first column widens by as much, and the second column's heading and
# its numbers in the rows move right with it, leaving no ink behind where
# they were.
delta=60
divider=$((ll + 2 + w0))
header_band() { echo $((row_top - lt - 6)) $((lt + 3)); }  # H Y of the header's text, inside the list view
# Leftmost ink right of the divider in the header and in the first two rows
# (unselected): SHOT DIVIDER -> "header rows"
second_column_starts() {
  local h y
  read -r h y <<<"$(header_band)"
  echo "$(leftmost_ink "$1" $((w1 - 6)) "$h" $(($2 + 3)) "$y")" \
    "$(leftmost_ink "$1" $((w1 - 6)) $((2 * row_h)) $(($2 + 3)) "$row_top")"
}
shot drag-before
read -r header_x rows_x <<<"$(second_column_starts drag-before "$divider")"
[ "$header_x" != none ] && [ "$rows_x" != none ] || fail "no text in the list view's second column: header $header_x, rows $rows_x"
xdotool mousemove "$divider" $((lt + 2 + (row_top - lt - 2) / 2)) sleep 0.3 mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((divider + step * delta / 6)) $((lt + 2 + (row_top - lt - 2) / 2)) sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 0.2
rest
widened() { read -r _ _ _ nw0 nw1 nw2 <<<"$(value 451)"; near "$nw0" $((w0 + delta)) 3 && [ "$nw1" = "$w1" ] && [ "$nw2" = "$w2" ]; }
eventually 10 widened || fail "dragging the divider $delta pixels made the columns $nw0 $nw1 $nw2 wide (were $w0 $w1 $w2)"
followed() {
  shot drag-after && blank_view drag-after &&
    read -r new_header_x new_rows_x <<<"$(second_column_starts drag-after $((ll + 2 + nw0)))" &&
    [ "$(leftmost_ink drag-after $((nw0 - w0 - 4)) "$(header_band | cut -d' ' -f1)" $((divider + 3)) "$(header_band | cut -d' ' -f2)")" = none ] &&
    [ "$(leftmost_ink drag-after $((nw0 - w0 - 4)) $((2 * row_h)) $((divider + 3)) "$row_top")" = none ] &&
    [ "$new_header_x" != none ] && [ "$new_rows_x" != none ] &&
    near "$new_header_x" $((header_x + nw0 - w0)) 2 && near "$new_rows_x" $((rows_x + nw0 - w0)) 2
}
eventually 10 followed
echo "divider dragged: first column $w0 -> $nw0; second column's heading $header_x -> $new_header_x, numbers $rows_x -> $new_rows_x"
followed || fail "after the drag the second column's heading starts at $new_header_x (was $header_x) and its numbers at $new_rows_x (were $rows_x), the first column widened by $((nw0 - w0))"

stop_gallery
echo "PASS"
